// Everything the pages, sheets and dialogs of the system code use of the
// window layer, in one include.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/ddx.h"
#include "platform/ui/dialog.h"
#include "platform/ui/front_end.h"
#include "platform/ui/gdi.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_map.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/reader_slot.h"
#include "platform/ui/resource_handle.h"
#include "platform/ui/runtime_class.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/win_types.h"
#include "platform/ui/wnd.h"

#include "platform/ui/qt/list_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>
#include <vector>

#include "platform/ui/list_ctrl.h"
#include "platform/ui/qt/column_fit.h"
#include "platform/ui/qt/item_view_input.h"

namespace platform::ui::qt {
namespace {

// What one cell shows.
struct CellShot {
  QString text;
  int check = -1;  // -1: no check box
  bool bold = false;
  COLORREF textColour = CLR_DEFAULT;
  COLORREF backColour = CLR_DEFAULT;
  int progress = -1;  // -1: no bar
  friend bool operator==(const CellShot&, const CellShot&) = default;
};

struct RowShot {
  std::vector<CellShot> cells;
  bool selected = false;
  bool focused = false;  // the row the keys act on: it has the focus frame
  bool enabled = true;
  friend bool operator==(const RowShot&, const RowShot&) = default;
};

// The list as it is to be shown; compared with the last one so that an
// unchanged list costs no repaint and keeps its scroll position.
struct ListShot {
  QStringList headings;
  std::vector<Qt::Alignment> headingAlignments;
  std::vector<Qt::Alignment> cellAlignments;  // by column
  std::vector<RowShot> rows;
  friend bool operator==(const ListShot&, const ListShot&) = default;
};

// A column's or header item's format (LVCFMT_..., HDF_... alike) as drawn.
Qt::Alignment AlignmentOf(int format) {
  switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
      return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

ListShot TakeShot(CListCtrl& list) {
  ListShot shot;
  const int columns = std::max(1, list.GetColumns());
  for (int c = 0; c < list.GetColumns(); ++c) {
    shot.headings << QString::fromStdString(list.GetColumnHeading(c));
    HDITEM item;
    item.mask = HDI_FORMAT;
    shot.headingAlignments.push_back(
        AlignmentOf(list.GetHeaderCtrl()->GetItem(c, &item) ? item.fmt : HDF_LEFT));
  }
  for (int c = 0; c < columns; ++c)
    shot.cellAlignments.push_back(AlignmentOf(list.GetColumnFormat(c)));
  for (int r = 0; r < list.GetItemCount(); ++r) {
    RowShot& row = shot.rows.emplace_back();
    row.selected = list.GetItemState(r, LVIS_SELECTED) != 0;
    row.focused = list.GetItemState(r, LVIS_FOCUSED) != 0;
    row.enabled = list.GetEnabled(r) != FALSE;
    for (int c = 0; c < columns; ++c) {
      CellShot& cell = row.cells.emplace_back();
      cell.text = QString::fromStdString(DisplayText(list, r, c));
      cell.check = list.GetCheckbox(r, c);
      cell.bold = list.GetBold(r, c) != FALSE;
      list.GetItemColors(r, c, cell.textColour, cell.backColour);
      cell.progress = list.GetProgress(r, c);
    }
  }
  return shot;
}

QColor ColourOf(COLORREF colour) {
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

bool IsSet(COLORREF colour) {
  return colour != CLR_DEFAULT && colour != CLR_NONE;
}

class ListModel : public QAbstractTableModel {
 public:
  // Shows `shot`; false when it shows that already.
  bool Show(ListShot shot) {
    if (shot == shot_)
      return false;
    const bool sameShape = shot.headings.size() == shot_.headings.size() &&
                           shot.rows.size() == shot_.rows.size() &&
                           (shot.rows.empty() || shot.rows[0].cells.size() == Columns());
    if (!sameShape) {
      beginResetModel();
      shot_ = std::move(shot);
      endResetModel();
      return true;
    }
    const bool headingsChanged =
        shot.headings != shot_.headings || shot.headingAlignments != shot_.headingAlignments;
    shot_ = std::move(shot);
    if (headingsChanged)
      emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0)
      emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return true;
  }

  // Bold cells are drawn in the list's own font, made bold.
  void SetFont(const QFont& font) {
    if (font == boldFont_)
      return;
    boldFont_ = font;
    boldFont_.setBold(true);
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(shot_.rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(Columns());
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= shot_.headings.size())
      return {};
    if (role == Qt::DisplayRole)
      return shot_.headings[section];
    if (role == Qt::TextAlignmentRole)
      return static_cast<int>(shot_.headingAlignments[static_cast<std::size_t>(section)]);
    return {};
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid())
      return {};
    const RowShot& row = shot_.rows[static_cast<std::size_t>(index.row())];
    const CellShot& cell = row.cells[static_cast<std::size_t>(index.column())];
    const QPalette palette = QApplication::palette();
    switch (role) {
      case Qt::DisplayRole:
        return cell.progress >= 0 && cell.text.isEmpty() ? QStringLiteral("%1%").arg(cell.progress)
                                                         : cell.text;
      case Qt::TextAlignmentRole:
        return static_cast<int>(shot_.cellAlignments[static_cast<std::size_t>(index.column())]);
      case Qt::CheckStateRole:
        if (cell.check < 0)
          return {};
        return cell.check == 1 ? Qt::Checked : Qt::Unchecked;
      case Qt::FontRole:
        return cell.bold ? QVariant(boldFont_) : QVariant();
      case Qt::BackgroundRole:
        if (row.selected)
          return palette.brush(QPalette::Highlight);
        return IsSet(cell.backColour) ? QVariant(ColourOf(cell.backColour)) : QVariant();
      case Qt::ForegroundRole:
        if (!row.enabled)
          return palette.brush(QPalette::Disabled, QPalette::Text);
        if (row.selected)
          return palette.brush(QPalette::HighlightedText);
        return IsSet(cell.textColour) ? QVariant(ColourOf(cell.textColour)) : QVariant();
      default:
        return {};
    }
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
  }

  // The row with the focus frame; -1 when none has it.
  int FocusedRow() const {
    for (std::size_t r = 0; r < shot_.rows.size(); ++r) {
      if (shot_.rows[r].focused)
        return static_cast<int>(r);
    }
    return -1;
  }
  bool IsSelected(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < shot_.rows.size() &&
           shot_.rows[static_cast<std::size_t>(row)].selected;
  }

 private:
  // A list without columns still shows its rows' items in one column.
  std::size_t Columns() const {
    return shot_.rows.empty() ? static_cast<std::size_t>(shot_.headings.size())
                              : shot_.rows[0].cells.size();
  }
  ListShot shot_;
  QFont boldFont_;
};

// Draws a cell as the style does, without the style's own focus rectangle
// (the list draws its focus frame on the focused row), and draws a check box
// again in its unselected colours: on a selected row the style's check mark
// would take the selection's text colour and all but vanish.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.state &= ~QStyle::State_HasFocus;
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (!(cell.features & QStyleOptionViewItem::HasCheckIndicator))
      return;
    QStyleOptionViewItem check = cell;
    check.state &= ~QStyle::State_Selected;
    check.palette = QApplication::palette();
    check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget);
    check.state |= cell.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
  }
};

// The table of a list: the focus frame, a dotted rectangle round the whole
// focused row, shows while the list has the keyboard focus.
class ListTable : public QTableView {
 public:
  ListTable(QWidget* parent, const ListModel& rows) : QTableView(parent), rows_(rows) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QTableView::paintEvent(event);
    const int row = rows_.FocusedRow();
    if (row < 0 || !hasFocus() || model()->columnCount() == 0)
      return;
    const QRect frame = visualRect(model()->index(row, 0))
                            .united(visualRect(model()->index(row, model()->columnCount() - 1)))
                            .adjusted(1, 1, -2, -2);
    QPainter painter(viewport());
    // White on the selection's colour, the selection's colour on white.
    QPen pen(
        palette().color(rows_.IsSelected(row) ? QPalette::HighlightedText : QPalette::Highlight));
    pen.setDashPattern({2, 2});
    painter.setPen(pen);
    painter.drawRect(frame);
  }

 private:
  const ListModel& rows_;
};

// Column 0's check box sits at the left of the cell, in both geometries.
constexpr int kModelCheckBoxCentre = 8;
constexpr int kModelCheckBoxWidth = 16;

class ListView : public ControlView {
 public:
  ListView(CWnd& control, QWidget* parent) : ListView(control, new ListTable(parent, model_)) {}

 private:
  // The view's handlers run only while its table lives.
  ListView(CWnd& control, ListTable* view)
      : ControlView(control, view),
        table_(*view),
        input_(table_, control.m_hWnd, [this](CWnd& list, QPoint at) { return SpotOf(list, at); }) {
    table().setModel(&model_);
    table().setItemDelegate(new CellDelegate(&table()));
    // Tab leaves the list for the next control, as in any dialog.
    table().setTabKeyNavigation(false);
    table().setSelectionMode(QAbstractItemView::NoSelection);
    table().setEditTriggers(QAbstractItemView::NoEditTriggers);
    table().setShowGrid(false);
    table().verticalHeader()->hide();
    table().horizontalHeader()->setSectionsClickable(true);
    table().horizontalHeader()->setHighlightSections(false);
    table().horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table().setWordWrap(false);
    const HWND handle = control.m_hWnd;
    QObject::connect(table().horizontalHeader(), &QHeaderView::sectionClicked, Widget(),
                     [handle](int column) { PressHeader(handle, column); });
  }

 protected:
  void SyncContent(CWnd& control, const DialogMetrics& metrics) override {
    auto* list = dynamic_cast<CListCtrl*>(&control);
    if (!list)
      return;
    model_.SetFont(table().font());
    const bool shotChanged = model_.Show(TakeShot(*list));
    // The focus frame moved (keys, a press): it stays in sight.
    const int focused = model_.FocusedRow();
    if (focused != shownFocus_) {
      shownFocus_ = focused;
      if (focused >= 0)
        table().scrollTo(model_.index(focused, 0));
      table().viewport()->update();
    }
    const int rowHeight = table().fontMetrics().height() + table().fontMetrics().descent();
    if (table().verticalHeader()->defaultSectionSize() != rowHeight)
      table().verticalHeader()->setDefaultSectionSize(rowHeight);
    std::vector<int> given;
    for (int c = 0; c < list->GetColumns(); ++c)
      given.push_back(metrics.MapX(list->GetColumnWidth(c)));
    const int room = ShownRoom();
    if (!shotChanged && given == fittedGiven_ && room == fittedRoom_ &&
        table().font() == fittedFont_) {
      return;
    }
    fittedGiven_ = given;
    fittedRoom_ = room;
    fittedFont_ = table().font();
    std::vector<int> needed;
    for (int c = 0; c < static_cast<int>(given.size()); ++c)
      needed.push_back(NeededWidth(c));
    const std::vector<int> shown = FitColumns(given, needed, room);
    for (int c = 0; c < static_cast<int>(shown.size()); ++c) {
      if (table().columnWidth(c) != shown[static_cast<std::size_t>(c)])
        table().setColumnWidth(c, shown[static_cast<std::size_t>(c)]);
    }
  }

 private:
  QTableView& table() const { return table_; }

  static void PressHeader(HWND handle, int column) {
    auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(handle));
    if (!list || column >= list->GetColumns())
      return;
    int left = 0;
    for (int c = 0; c < column; ++c)
      left += list->GetColumnWidth(c);
    const CPoint middle(left + list->GetColumnWidth(column) / 2, list->HeaderHeight() / 2);
    HandleUserInput([&] {
      if (CWnd::FromHandle(handle))
        PressMouse(*list->GetHeaderCtrl(), middle);
    });
  }

  // Whether a screen press at `x` in the cell lands on its check box.
  bool OnCheckBox(const QModelIndex& index, int x) const {
    if (!model_.data(index, Qt::CheckStateRole).isValid())
      return false;
    const QStyle* style = table().style();
    const int box = style->pixelMetric(QStyle::PM_IndicatorWidth) +
                    2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    return x - table().visualRect(index).left() < box;
  }

  // The width the list shows its columns in: inside its frame, less the
  // scroll bar its rows call for.
  int ShownRoom() const {
    const QRect inside = table().contentsRect();
    const QHeaderView& header = *table().horizontalHeader();
    const int rowsHeight = model_.rowCount() * table().verticalHeader()->defaultSectionSize();
    const bool scrolls = rowsHeight > inside.height() - header.sizeHint().height();
    const int scrollBar =
        scrolls ? table().style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table()) : 0;
    return inside.width() - scrollBar;
  }

  // What the texts of `column` need: its heading, as the header sizes a
  // section for it, and its cells as the cells' delegate sizes them (the
  // first kMeasuredRows rows: long lists hold texts alike).
  int NeededWidth(int column) const {
    int needed = table().horizontalHeader()->sectionSizeHint(column);
    QStyleOptionViewItem option;
    option.initFrom(&table());
    option.widget = &table();
    option.font = table().font();
    const int rows = std::min(model_.rowCount(), kMeasuredRows);
    for (int row = 0; row < rows; ++row) {
      const QModelIndex cell = model_.index(row, column);
      needed = std::max(needed, table().itemDelegate()->sizeHint(option, cell).width());
    }
    return needed;
  }

  // The spot of the control for a screen press at `at`: the same cell (its
  // check box when the press is on the cell's box), else below the rows.
  std::optional<CPoint> SpotOf(CWnd& control, QPoint at) const {
    auto* list = dynamic_cast<CListCtrl*>(&control);
    if (!list)
      return std::nullopt;
    const QModelIndex index = table().indexAt(at);
    CRect cell;
    if (index.isValid() && list->EnsureVisible(index.row(), FALSE) &&
        list->GetSubItemRect(index.row(), index.column(), LVIR_LABEL, cell)) {
      CPoint point = cell.CenterPoint();
      if (index.column() == 0 && OnCheckBox(index, at.x()))
        point.x = cell.left + kModelCheckBoxCentre;
      else if (index.column() == 0 && cell.Width() > kModelCheckBoxWidth)
        point.x = cell.left + kModelCheckBoxWidth + (cell.Width() - kModelCheckBoxWidth) / 2;
      return point;
    }
    // Below the rows (or right of the columns): a press on no row.
    const int visibleRows =
        std::min(list->GetItemCount() - list->GetTopIndex(), list->GetCountPerPage());
    return CPoint(1, list->HeaderHeight() + visibleRows * list->RowHeight() + 1);
  }

  static constexpr int kMeasuredRows = 200;

  ListModel model_;
  int shownFocus_ = -1;
  // What the columns were last fitted to.
  std::vector<int> fittedGiven_;
  int fittedRoom_ = -1;
  QFont fittedFont_;
  QTableView& table_;
  ItemViewInput input_;
};

}  // namespace

std::unique_ptr<ControlView> MakeListView(CWnd& control, QWidget* parent) {
  return std::make_unique<ListView>(control, parent);
}

}  // namespace platform::ui::qt

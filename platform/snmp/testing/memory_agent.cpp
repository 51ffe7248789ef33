// The in-memory agent follows RFC 1157, section 4.1: error answers carry the
// request's bindings unchanged, with the 1-based position of the binding at
// fault.
#include "platform/snmp/testing/memory_agent.h"

#include "platform/snmp/testing/fixture_file.h"

namespace platform::snmp {
namespace {

// The position is 0-based and errorIndex 1-based: a fault at the second binding, i = 1, answers
// errorIndex 2.
Response ErrorAnswer(const Request& request, long status, std::size_t position) {
  return {.errorStatus = status,
          .errorIndex = static_cast<long>(position + 1),
          .bindings = request.bindings};
}

}  // namespace

MemorySwitch::MemorySwitch() = default;

// The file is read and parsed before mutex_ is taken, so file I/O does not block other users of
// the switch.
bool MemorySwitch::Load(const std::string& path) {
  FixtureLoad load = LoadFixtureFile(path);
  std::lock_guard lock(mutex_);
  // Overwritten by every Load, so a good load clears an earlier error.
  error_ = load.error;
  if (!error_.empty())
    return false;
  // Objects already present are overwritten by the file's values; creatable columns and tables are
  // appended.
  for (auto& object : load.objects)
    objects_.insert_or_assign(std::move(object.oid), std::move(object.value));
  for (auto& column : load.creatable)
    creatable_.push_back(std::move(column));
  for (auto& table : load.tables)
    tables_.push_back(std::move(table));
  (void)platform::snmp::RefuseRecreation(tables_, recreationRefused_);
  return true;
}

void MemorySwitch::Put(const Oid& oid, const Value& value) {
  std::lock_guard lock(mutex_);
  objects_.insert_or_assign(oid, value);
}

std::optional<Value> MemorySwitch::Get(const Oid& oid) const {
  std::lock_guard lock(mutex_);
  const auto found = objects_.find(oid);
  if (found == objects_.end())
    return std::nullopt;
  return found->second;
}

void MemorySwitch::Refuse(const Oid& oid, long status) {
  std::lock_guard lock(mutex_);
  refused_.insert_or_assign(oid, status);
}

void MemorySwitch::RefuseRecreation(const Oid& statusColumn) {
  std::lock_guard lock(mutex_);
  // Kept in the list so a later Load applies it to its tables too.
  recreationRefused_.push_back(statusColumn);
  (void)platform::snmp::RefuseRecreation(tables_, recreationRefused_);
}

void MemorySwitch::SetSilent(bool silent) {
  std::lock_guard lock(mutex_);
  silent_ = silent;
}

void MemorySwitch::SetCommunities(std::string read, std::string write) {
  std::lock_guard lock(mutex_);
  read_ = std::move(read);
  write_ = std::move(write);
}

std::vector<ReceivedSet> MemorySwitch::SetLog() const {
  std::lock_guard lock(mutex_);
  return setLog_;
}

int MemorySwitch::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::optional<Response> MemorySwitch::Answer(const Request& request) {
  std::lock_guard lock(mutex_);
  // Counted before the community and silence checks, so dropped requests count as well.
  ++requests_;
  const bool writer = request.community == write_;
  // A SET needs the write community; a read accepts either community.
  const bool allowed =
      request.type == PduType::kSet ? writer : writer || request.community == read_;
  if (silent_ || !allowed)
    return std::nullopt;
  switch (request.type) {
    case PduType::kGet:
      return AnswerGet(request);
    case PduType::kGetNext:
      return AnswerGetNext(request);
    case PduType::kSet:
      return AnswerSet(request);
  }
  // Reached only for a type other than the three handled; such a request is dropped.
  return std::nullopt;
}

// The first missing OID ends the answer with noSuchName; bindings found before it are dropped.
Response MemorySwitch::AnswerGet(const Request& request) const {
  Response answer;
  for (std::size_t i = 0; i < request.bindings.size(); ++i) {
    const Oid& oid = request.bindings[i].oid;
    const auto found = objects_.find(oid);
    if (found == objects_.end())
      return ErrorAnswer(request, kNoSuchName, i);
    answer.bindings.push_back({.oid = oid, .value = found->second});
  }
  return answer;
}

Response MemorySwitch::AnswerGetNext(const Request& request) const {
  Response answer;
  for (std::size_t i = 0; i < request.bindings.size(); ++i) {
    // upper_bound finds the first key strictly greater: with 1.3.1 and 1.3.2 stored, 1.3 gives
    // 1.3.1, 1.3.1 gives 1.3.2, and 1.3.2 answers noSuchName.
    const auto next = objects_.upper_bound(request.bindings[i].oid);
    if (next == objects_.end())
      return ErrorAnswer(request, kNoSuchName, i);
    answer.bindings.push_back({.oid = next->first, .value = next->second});
  }
  return answer;
}

// Checks run in order: existence or creatability (noSuchName), then a chosen refusal, then kind
// (badValue); a created object skips the kind check because IsCreatable already matched it.
std::optional<long> MemorySwitch::SetPlainObject(std::map<Oid, Value>& objects,
                                                 const VarBind& binding) const {
  const auto found = objects.find(binding.oid);
  const bool creates =
      found == objects.end() && IsCreatable(creatable_, binding.oid, binding.value.kind);
  if (found == objects.end() && !creates)
    return kNoSuchName;
  if (const auto refused = refused_.find(binding.oid); refused != refused_.end())
    return refused->second;
  if (!creates && found->second.kind != binding.value.kind)
    return kBadValue;
  objects.insert_or_assign(binding.oid, binding.value);
  return std::nullopt;
}

Response MemorySwitch::AnswerSet(const Request& request) {
  // All or nothing: the request works on a copy, kept only when every
  // binding was taken.
  std::map<Oid, Value> objects = objects_;
  // Table cells go through RowSetRequest on the same copy; Apply gets the refusal lookup and the
  // plain-object setter as callbacks.
  RowSetRequest rows(objects, tables_);
  const std::optional<SetRefusal> refusal = rows.Apply(
      request.bindings,
      [&](const Oid& oid) -> std::optional<long> {
        const auto refused = refused_.find(oid);
        return refused == refused_.end() ? std::nullopt : std::optional(refused->second);
      },
      [&](const VarBind& binding) { return SetPlainObject(objects, binding); });
  // Every binding is logged, refused or not, all marked with one applied flag for the whole
  // request.
  for (const VarBind& binding : request.bindings)
    setLog_.push_back({.binding = binding, .applied = !refusal});
  if (refusal)
    return ErrorAnswer(request, refusal->status, refusal->position);
  // The copy replaces the store only when no binding was refused.
  objects_ = std::move(objects);
  return {.bindings = request.bindings};
}

MemoryAgent::MemoryAgent() = default;

MemoryAgent::~MemoryAgent() = default;

MemorySwitch& MemoryAgent::AddSwitch(const std::string& ip) {
  std::lock_guard lock(mutex_);
  // operator[] inserts an empty pointer for a new address; an existing switch is returned
  // unchanged, and the unique_ptr keeps its address stable as the map grows.
  auto& entry = switches_[ip];
  if (!entry)
    entry = std::make_unique<MemorySwitch>();
  return *entry;
}

MemorySwitch* MemoryAgent::Find(const std::string& ip) {
  std::lock_guard lock(mutex_);
  const auto found = switches_.find(ip);
  return found == switches_.end() ? nullptr : found->second.get();
}

std::optional<Response> MemoryAgent::Exchange(const std::string& agentIp, const Request& request,
                                              std::chrono::milliseconds /*timeout*/) {
  // Answered at once: a switch that stays silent costs a test no time.
  MemorySwitch* target = Find(agentIp);
  if (target == nullptr)
    return std::nullopt;
  return target->Answer(request);
}

ScopedTransport::ScopedTransport(std::shared_ptr<Transport> transport)
    : previous_(UseTransport(std::move(transport))) {}

ScopedTransport::~ScopedTransport() {
  (void)UseTransport(std::move(previous_));
}

}  // namespace platform::snmp

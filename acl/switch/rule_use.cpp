/*
 * Builds and asks the two row-status questions that decide whether a switch may take a staged
 * rule. RuleUseQuestionOf addresses them: the profile's status OID comes from the model's profile
 * table of the writer's kind, and the rule's status OID from the column that writer sends its
 * status to. AskRuleUse then sends the profile question and asks about the rule only when the
 * switch holds the profile.
 */
#include "acl/switch/rule_use.h"

#include "framework/switch_access/held_rows.h"

namespace corvane {

std::optional<RuleUseQuestion> RuleUseQuestionOf(AclMode mode, std::string_view model,
                                                 RuleWriterId writer, const RuleRow& row,
                                                 const RuleOidTable& oids) {
  const RuleTable table = ListOf(writer);
  const std::optional<std::string> profileStatus =
      ProfileStatusColumn(mode, model, ProfileTypeOf(table));
  const std::optional<int> statusColumn = RuleStatusColumn(writer, model);
  // Both columns must be known; if either is missing, no question is built and the caller cannot
  // check the rule.
  if (!profileStatus || !statusColumn)
    return std::nullopt;
  const std::string& ruleStatus = oids.OfColumn(table, *statusColumn);
  // An empty OID here would give a rule OID starting with a point, so it counts as unaddressable.
  if (ruleStatus.empty())
    return std::nullopt;
  // For profile "3" and access "7", the OIDs become profileStatus + ".3" and ruleStatus + ".3.7".
  const std::string& profileId = FieldOf(row, 0);
  return RuleUseQuestion{
      .profileStatusOid = *profileStatus + "." + profileId,
      .ruleStatusOid = ruleStatus + "." + profileId + "." + FieldOf(row, 1),
  };
}

RuleUse AskRuleUse(const std::string& ip, std::string_view readCommunity,
                   const RuleUseQuestion& question) {
  const auto ask = [&](const std::string& statusOid) {
    return framework::AskHeldRow(ip, readCommunity, {.statusOid = statusOid}).state;
  };
  // A profile answer other than holds ends the check without a second request.
  switch (ask(question.profileStatusOid)) {
    case framework::HeldRowState::kLacks:
      return RuleUse::kNoProfile;
    case framework::HeldRowState::kUnclear:
      return RuleUse::kUnclear;
    case framework::HeldRowState::kNoAnswer:
      return RuleUse::kNoAnswer;
    case framework::HeldRowState::kHolds:
      break;
  }
  switch (ask(question.ruleStatusOid)) {
    case framework::HeldRowState::kLacks:
      return RuleUse::kFree;
    case framework::HeldRowState::kHolds:
      return RuleUse::kRuleHeld;
    case framework::HeldRowState::kUnclear:
      return RuleUse::kUnclear;
    case framework::HeldRowState::kNoAnswer:
      return RuleUse::kNoAnswer;
  }
  // Reached only for a state value outside the four named cases.
  return RuleUse::kUnclear;
}

}  // namespace corvane

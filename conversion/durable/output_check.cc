/*
 * Decides whether an output may take its target's name and words the refusal if not. TargetRefusal
 * compares names first, then file identities, then ownership, so the export is reported as such
 * even when it belongs to another user.
 */
#include "conversion/durable/output_check.h"

#include "conversion/durable/output_names.h"
#include "conversion/texts.h"

namespace pelkonv {

TRefusal TargetRefusal(const TFolder& folder, const std::string& target,
                       const std::string& exportName,
                       const std::optional<TFileId>& exportId) {
  if (SameNameIgnoringCase(target, exportName)) return rfExport;
  const std::optional<TEntry> earlier = folder.Look(target);
  if (!earlier) return rfNone;
  // exportId is tested first because two empty optionals compare equal; without an id, only the
  // name can give rfExport.
  if (exportId &&
      (earlier->Id == *exportId || folder.LinkedId(target) == exportId)) {
    return rfExport;
  }
  return earlier->Mine ? rfNone : rfNotYours;
}

std::string RefusalText(TRefusal refusal, const std::string& shownPath) {
  switch (refusal) {
    case rfNone:
      break;
    case rfExport:
      return texts::kOutputPrefix + shownPath + texts::kSameFileSuffix;
    case rfNotYours:
      return texts::kOutputPrefix + shownPath + texts::kNotYoursSuffix;
  }
  return {};
}

}  // namespace pelkonv

// The converter as the page's worker calls it: one TWebConversion for each
// file chosen, converting it in an order and for a target, then giving the
// problems a page at a time and the saved list of them.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "conversion/run/conversion_run.h"
#include "conversion/targets/target.h"
#include "conversion/texts.h"
#include "pelkonv/error_report.h"
#include "pelkonv/log_converter.h"
#include "ui/main_window_texts.h"
#include "ui/problems_box.h"
#include "web/page_call.h"
#include "web/page_place.h"
#include "web/page_source.h"
#include "web/page_ui.h"

namespace pelkonv {

namespace {

using emscripten::val;

// The text without the spaces around it.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

val Message(const std::string& text, const std::string& caption,
            TMessageIcon icon) {
  val message = val::object();
  message.set("text", text);
  message.set("caption", caption);
  message.set("icon", static_cast<int>(icon));
  return message;
}

template <class T, class F>
val Array(const std::vector<T>& items, F make) {
  val array = val::array();
  for (const T& item : items) array.call<void>("push", make(item));
  return array;
}

val Bytes(std::string_view text) {
  return val(emscripten::typed_memory_view(
      text.size(), reinterpret_cast<const unsigned char*>(text.data())));
}

// The question of the window for report: its caption, text and buttons'
// captions, and the order "Użyj ..." converts in (or null).
void SetQuestion(val& result, const TProblemReport& report) {
  result.set("question", QuestionText(report));
  result.set("questionCaption", std::string(kQuestionCaption));
  result.set("useOrder", report.Order ? val(static_cast<int>(*report.Order))
                                      : val::null());
  result.set("useCaption", report.Order ? val(UseOrderCaption(*report.Order))
                                        : val::null());
  result.set("saveCaption", std::string(kSaveCaption));
  result.set("cancelCaption", std::string(kCancelCaption));
}

val KindFound(const TKindCount& kind) {
  val found = val::object();
  found.set("kind", kind.Kind);
  found.set("count", static_cast<double>(kind.Count));
  found.set("name", kind.Name);
  found.set("counted", kind.Counted);
  return found;
}

}  // namespace

// One chosen file: read(offset, size) gives its bytes, name is its name
// (the EXPORT of pelkonv-cli's lines), events receives the progress and
// the outputs' bytes (see TPageUi, TPagePlace).
class TWebConversion {
 public:
  TWebConversion(val read, double size, std::string name, val events)
      : source_(std::move(read), static_cast<std::int64_t>(size), name),
        name_(std::move(name)),
        events_(std::move(events)) {}

  // Converts the file in order (TDateOrder) for target (TTarget), with
  // the station's call for the standard target. Gives {messages: [{text,
  // caption, icon}], outputs: [names] (with their bytes handed to the
  // events' sinks) or null, summary, question and its buttons when there
  // were problems, kinds: [{kind, count, name, counted}], problems: their
  // number} or {error} for a failure, the text of the general error
  // report.
  val Convert(int order, int target, const std::string& station) {
    val result = val::object();
    val messages = val::array();
    result.set("messages", messages);
    result.set("outputs", val::null());
    kindRows_.reset();
    place_.reset();
    source_.Rewind();
    const std::string call =
        target == tgADIF ? Trimmed(station) : std::string();
    if (!call.empty() && !IsStationCall(call)) {
      messages.call<void>(
          "push", Message(kNotACallPrefix + call + kNotACallSuffix,
                          texts::kErrorCaption, miError));
      return result;
    }
    try {
      TPagePlace& place = place_.emplace(source_, events_);
      TPageUi ui(events_, source_);
      const TRunEnd end =
          RunConversion(place, ui, name_, static_cast<TDateOrder>(order),
                        static_cast<TTarget>(target), call, true);
      for (const TPageUi::TMessage& message : ui.Messages()) {
        messages.call<void>("push", Message(message.Text, message.Caption,
                                            message.Icon));
      }
      if (!end.Summary) return result;
      result.set("outputs",
                 Array(place.OutputNames(),
                       [](const std::string& name) { return val(name); }));
      result.set("summary", Message(*end.Summary, texts::kSummaryCaption,
                                    miInformation));
      if (const auto& asked = ui.Asked()) SetQuestion(result, *asked);
      const TMemoryProblems* problems = place.Problems();
      result.set("problems",
                 static_cast<double>(problems ? problems->Size() : 0));
      result.set("kinds", problems ? Array(problems->Kinds(), KindFound)
                                   : val::array());
    } catch (const std::exception& failure) {
      place_.reset();
      result.set("error", ErrorReportText(failure.what()));
    }
    return result;
  }

  // Up to count problems from row first, of one kind (or of all, for a
  // kind below 0): [{line, kind, name, text}].
  val Problems(double first, int count, int kind) {
    val rows = val::array();
    const TMemoryProblems* problems = place_ ? place_->Problems() : nullptr;
    if (!problems) return rows;
    if (kind >= 0 && (!kindRows_ || kindRowsKind_ != kind)) {
      kindRows_ = problems->RowsOfKind(kind);
      kindRowsKind_ = kind;
    }
    const auto size = kind >= 0 ? static_cast<std::int64_t>(kindRows_->size())
                                : problems->Size();
    for (auto n = static_cast<std::int64_t>(first);
         n < size && n < static_cast<std::int64_t>(first) + count; ++n) {
      const std::int64_t row =
          kind >= 0 ? (*kindRows_)[static_cast<std::size_t>(n)] : n;
      const TProblemRow problem = problems->At(row);
      val found = val::object();
      found.set("line", static_cast<double>(problem.Line));
      found.set("kind", problem.Kind);
      found.set("name", problems->KindName(problem.Kind));
      found.set("text", problem.Text);
      rows.call<void>("push", found);
    }
    return rows;
  }

  // Calls write(Uint8Array) with the saved list of problems a piece at a
  // time: what pelkonv-cli -c writes on standard error. Gives the text of
  // the general error report when write failed, else null.
  val WriteProblemList(val write) const {
    try {
      if (const TMemoryProblems* problems =
              place_ ? place_->Problems() : nullptr) {
        problems->WriteList(
            [&](std::string_view text) { PageCall(write, Bytes(text)); });
      }
    } catch (const std::exception& failure) {
      return val(ErrorReportText(failure.what()));
    }
    return val::null();
  }

 private:
  TPageSource source_;
  std::string name_;
  val events_;
  std::optional<TPagePlace> place_;
  std::optional<std::vector<std::int64_t>> kindRows_;
  int kindRowsKind_ = -1;
};

// The texts of the window that the page shows from the converter's own.
val WindowTexts() {
  val found = val::object();
  found.set("infoCaption", std::string(kInfoCaption));
  found.set("info", InfoText());
  found.set("noSource", std::string(texts::kNoSource));
  found.set("errorCaption", std::string(texts::kErrorCaption));
  // The general error report's caption: the program's title, which the
  // desktop's windows take from the executable's name.
  found.set("failureCaption", std::string("Pelkonv"));
  return found;
}

// How many files a conversion for target (TTarget) hands over: the
// worker opens a place for each before the conversion starts.
int OutputCount(int target) {
  return static_cast<int>(MakeTargetWriter(static_cast<TTarget>(target), "")
                              ->OutputNames("")
                              .size());
}

EMSCRIPTEN_BINDINGS(pelkonv) {
  TrapOnTerminate();
  emscripten::class_<TWebConversion>("Conversion")
      .constructor<val, double, std::string, val>()
      .function("convert", &TWebConversion::Convert)
      .function("problems", &TWebConversion::Problems)
      .function("writeProblemList", &TWebConversion::WriteProblemList);
  emscripten::function("windowTexts", &WindowTexts);
  emscripten::function("outputCount", &OutputCount);
}

}  // namespace pelkonv

/*
 * Opens the page's file as a run's export and supplies its outputs and problem store. OpenOutputs
 * only records the names; StartOutputs later makes one memory output per name, each with its own
 * page sink, so the names must come first. Place then flushes each output in that order.
 */
#include "web/page_place.h"

#include "conversion/texts.h"
#include "web/memory_output.h"
#include "web/page_call.h"

namespace pelkonv {

namespace {

class TPageOutputs final : public TRunOutputs {
 public:
  TPageOutputs(emscripten::val& events, std::size_t count) {
    for (std::size_t n = 0; n < count; ++n) {
      outputs_.push_back(std::make_unique<TMemoryOutput>(
          PageCall(events["outputSink"], n)));
      // outputs_ owns the buffer and files_ borrows it; the pointer stays valid when either vector
      // grows.
      files_.push_back(outputs_.back().get());
    }
  }

  TTargetWriter::TFiles Files() override { return files_; }
  void Place() override {
    for (const auto& output : outputs_) output->Flush();
  }

 private:
  std::vector<std::unique_ptr<TMemoryOutput>> outputs_;
  std::vector<TOutputBuffer*> files_;
};

}  // namespace

// The page's file is the user's choice, a regular file by the browser's
// doing; it may have gone since it was chosen.
bool TPagePlace::OpenExport(TUserInterface& ui,
                            const std::string& sourcePath) {
  name_ = sourcePath;
  if (source_.Found()) return true;
  ui.MessageBox(source_.NotFoundText(), texts::kErrorCaption, miError);
  return false;
}

bool TPagePlace::OpenOutputs(TUserInterface& /*ui*/,
                             const std::vector<std::string>& names) {
  names_ = names;
  return true;
}

TProblemStore& TPagePlace::KeepProblems(const std::string& sourcePath,
                                        TDateOrder order,
                                        TExportReader& /*reader*/) {
  // A second call destroys the store before it, and references to that one with it.
  return problems_.emplace(sourcePath, order, source_);
}

std::unique_ptr<TRunOutputs> TPagePlace::StartOutputs(bool write) {
  // Without write the count is 0, so no sink is requested.
  return std::make_unique<TPageOutputs>(events_, write ? names_.size() : 0);
}

}  // namespace pelkonv

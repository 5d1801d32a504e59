#ifndef PELKONV_WEB_PAGE_PLACE_H_
#define PELKONV_WEB_PAGE_PLACE_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten/val.h>

#include "conversion/run/run_place.h"
#include "web/memory_problems.h"
#include "web/page_source.h"

namespace pelkonv {

// A run's place in the browser: the export read from the page's file,
// each output handed a buffer at a time to the worker's
// events.outputSink(index) (a function taking a Uint8Array), the problems
// kept in memory for as long as the place lives. Placing an output hands
// over its last bytes; the page keeps or drops what it was handed when the
// user has answered.
class TPagePlace final : public TRunPlace {
 public:
  TPagePlace(TPageSource& source, emscripten::val events)
      : source_(source), events_(std::move(events)) {}

  bool OpenExport(TUserInterface& ui, const std::string& sourcePath) override;
  const std::string& ExportName() const override { return name_; }
  TExportSource& Export() override { return source_; }
  std::int64_t ProgressMax() override { return source_.Size(); }
  bool OpenOutputs(TUserInterface& ui,
                   const std::vector<std::string>& names) override;
  TProblemStore& KeepProblems(const std::string& sourcePath, TDateOrder order,
                              TExportReader& reader) override;
  std::unique_ptr<TRunOutputs> StartOutputs(bool write) override;

  // The outputs' names, in the order of their sinks.
  const std::vector<std::string>& OutputNames() const { return names_; }
  // The run's problems, once it has kept them.
  const TMemoryProblems* Problems() const {
    return problems_ ? &*problems_ : nullptr;
  }

 private:
  TPageSource& source_;
  emscripten::val events_;
  std::string name_;
  std::vector<std::string> names_;
  std::optional<TMemoryProblems> problems_;
};

}  // namespace pelkonv

#endif  // PELKONV_WEB_PAGE_PLACE_H_

#ifndef PELKONV_CONVERSION_RUN_OUTPUTS_H_
#define PELKONV_CONVERSION_RUN_OUTPUTS_H_

// A run's outputs as the durable layer keeps them: the one place where a
// conversion checks, opens, journals and places its files.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pelkonv {

class TOutputFile;
class TRunJournal;

// The first of the outputs that would replace the export at source, if any.
std::optional<std::filesystem::path> OutputThatIsTheSource(
    const std::filesystem::path& source,
    const std::vector<std::filesystem::path>& outputs);

// The outputs of one run, written to temporary files and placed all or
// none. Made while files are at stake (see TInterruptionGuard), so that
// whatever it leaves is cleaned up before the process may end.
class TRunOutputs {
 public:
  // Repairs what ended runs left in the folder of the export at source,
  // then starts the run's journal and a temporary file for each output,
  // given by its final path in the order they are placed. Throws TIoError.
  TRunOutputs(const std::filesystem::path& source,
              const std::vector<std::filesystem::path>& outputs);
  // Removes what was not placed: the temporary files, the last made first,
  // then the journal.
  ~TRunOutputs();
  TRunOutputs(const TRunOutputs&) = delete;
  TRunOutputs& operator=(const TRunOutputs&) = delete;

  // The temporary files, in the order of the outputs.
  std::span<TOutputFile* const> Files() const { return files_; }

  // Writes out and closes every file, then puts them all in their targets'
  // places, or none. Throws TIoError or TInterrupted before the last one is
  // placed; after that, nothing.
  void Place();

 private:
  std::unique_ptr<TRunJournal> journal_;
  std::vector<std::unique_ptr<TOutputFile>> outputs_;
  std::vector<TOutputFile*> files_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_RUN_OUTPUTS_H_

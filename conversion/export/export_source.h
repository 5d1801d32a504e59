#ifndef PELKONV_CONVERSION_EXPORT_EXPORT_SOURCE_H_
#define PELKONV_CONVERSION_EXPORT_EXPORT_SOURCE_H_

#include <cstddef>
#include <cstdint>

namespace pelkonv {

// Where the bytes of an export come from: an open file on the desktop
// (TFile), the page's file in the browser. Read by offset, so that the
// lines are counted, read and found again for the problem list from the
// same bytes.
class TExportSource {
 public:
  virtual ~TExportSource() = default;

  // The export's size when it was opened, in bytes.
  virtual std::int64_t Size() = 0;
  // Reads up to size bytes from offset; gives fewer only at the end of the
  // export. Throws on failure.
  virtual std::size_t ReadAt(std::int64_t offset, char* data,
                             std::size_t size) = 0;
  // Throws the failure of a read that found the export shorter than it was
  // when it was opened (cut while being read).
  [[noreturn]] virtual void ThrowCut() const = 0;

 protected:
  TExportSource() = default;
  TExportSource(const TExportSource&) = default;
  TExportSource& operator=(const TExportSource&) = default;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_EXPORT_EXPORT_SOURCE_H_

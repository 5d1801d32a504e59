#ifndef PELKONV_STANDARD_FILES_H_
#define PELKONV_STANDARD_FILES_H_

namespace pelkonv {

// Opens /dev/null in place of each of standard input, output and error
// that the program was started without (a service or a scheduler may
// start it so), so that no file the program opens takes their numbers and
// receives what is meant for them. Called first thing in main; nothing to
// do on Windows, whose handles are not numbered so.
void OpenMissingStandardFiles() noexcept;

}  // namespace pelkonv

#endif  // PELKONV_STANDARD_FILES_H_

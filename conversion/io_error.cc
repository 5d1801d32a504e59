#include "conversion/io_error.h"

void ThrowIoError(int errnum) { throw TIoError(IoErrorText(errnum)); }

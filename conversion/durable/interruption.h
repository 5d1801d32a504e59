#ifndef PELKONV_CONVERSION_DURABLE_INTERRUPTION_H_
#define PELKONV_CONVERSION_DURABLE_INTERRUPTION_H_

namespace pelkonv {

// While a conversion has files at stake, the requests that end a process
// (SIGINT, SIGTERM and SIGHUP; on Windows Ctrl+C, Ctrl+Break and the closing
// of the console) are held back: the conversion notices them between
// records and before each replacement, cleans up as after any failure, and
// when the guard goes the process ends as the request would have ended it.
// SIGXFSZ is ignored meanwhile, so that an exceeded file-size limit is an
// ordinary write failure. A signal its process ignores stays ignored.
class TInterruptionGuard {
 public:
  TInterruptionGuard();
  // Ends the process when a request arrived meanwhile.
  ~TInterruptionGuard();
  TInterruptionGuard(const TInterruptionGuard&) = delete;
  TInterruptionGuard& operator=(const TInterruptionGuard&) = delete;
};

// Thrown where a conversion notices a request to end. Not a std::exception:
// nothing reports it as a failure.
struct TInterrupted {};

// Throws TInterrupted when a request to end has arrived.
void ThrowIfInterrupted();

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_INTERRUPTION_H_

#ifndef PELKONV_END_REQUEST_H_
#define PELKONV_END_REQUEST_H_

// A request to end the program that arrives while a conversion has files
// at stake (SIGINT, SIGTERM or SIGHUP; on Windows also the session ending)
// is held back until the run has cleaned up, and then ends the process as
// the request would have. A window that waits for the user meanwhile (the
// question before replacing, and what it opens) learns of it here and
// answers as "Anuluj", so that the run cleans up and ends at once.

namespace pelkonv {

// Whether such a request has arrived and waits for its run to end.
bool EndRequested();

#ifdef _WIN32
// The session is ending (WM_QUERYENDSESSION, WM_ENDSESSION): held back as
// a request to end when a conversion has files at stake, and then true;
// false, and nothing done, otherwise.
bool RequestEnd();
#else
// A descriptor that becomes readable when such a request arrives, for an
// event loop to watch (read what it holds, then ask EndRequested); -1 when
// none could be made.
int EndRequestDescriptor();
#endif

}  // namespace pelkonv

#endif  // PELKONV_END_REQUEST_H_

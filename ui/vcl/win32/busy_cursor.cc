/*
 * Shows the wait cursor while the object lives, then restores the previous one.
 */
#include "ui/vcl/busy_cursor.h"

#include <windows.h>

TBusyCursor::TBusyCursor()
    : previous_(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}

TBusyCursor::~TBusyCursor() { ::SetCursor(static_cast<HCURSOR>(previous_)); }

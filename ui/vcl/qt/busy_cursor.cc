/*
 * Holds the wait cursor for the object's lifetime; Qt stacks overrides, so objects may nest.
 */
#include "ui/vcl/busy_cursor.h"

#include <QApplication>
#include <QCursor>

TBusyCursor::TBusyCursor() {
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TBusyCursor::~TBusyCursor() { QApplication::restoreOverrideCursor(); }

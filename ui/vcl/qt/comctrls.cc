#include "ui/vcl/comctrls.h"

#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

#include "ui/vcl/platform.h"
#include "ui/vcl/qt/handles.h"

namespace {

// The bar is told Max and Position as a share of at most kSteps: it is drawn,
// and screen readers are told, only when that share changes. (A bar of no
// steps would be Qt's busy indicator.)
constexpr std::int64_t kSteps = 1000;

// Drawn in segments, as Qt's Windows style draws bars, in the desktop's
// colours.
QProgressBar* NewBar() {
  auto* bar = new QProgressBar;
  if (QStyle* segments = QStyleFactory::create(QStringLiteral("Windows"))) {
    segments->setParent(bar);
    bar->setStyle(segments);
  }
  bar->setTextVisible(false);
  bar->setRange(0, 100);
  bar->setFocusPolicy(Qt::NoFocus);
  return bar;
}

}  // namespace

TProgressBar::TProgressBar(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(NewBar())) {}

void platform::ShowProgress(TControlHandle& Bar, std::int64_t Max,
                            std::int64_t Position) {
  auto* bar = static_cast<QProgressBar*>(Bar.widget());
  const auto range = static_cast<int>(std::clamp<std::int64_t>(Max, 1, kSteps));
  const int shown =
      Max == 0 ? 0
               : static_cast<int>(static_cast<double>(Position) * range /
                                  static_cast<double>(Max));
  if (bar->maximum() != range) bar->setRange(0, range);
  bar->setValue(shown);
}

/*
 * Creates the notice layer over the host window once both a host and a bound state are there.
 * ensureAttached() does nothing before attach(); after it, a failed attempt is repeated by timer
 * until it succeeds or detach() is called.
 */
#include "ui/notifications/OverlaySnackPresenter.h"

#include "ui/notifications/SnackOverlayLayer.h"

#include <QTimer>

namespace quorvel::ui {

namespace {

// One frame at 60 Hz: the next chance for the window to exist.
constexpr int retryIntervalMs = 16;

} // namespace

OverlaySnackPresenter::OverlaySnackPresenter(HostLookup host, QObject *parent)
    : SnackPresenter(parent), m_host(std::move(host))
{
}

OverlaySnackPresenter::OverlaySnackPresenter(QWidget *host, QObject *parent)
    : OverlaySnackPresenter([guarded = QPointer<QWidget>(host)]() -> QWidget * { return guarded; }, parent)
{
}

OverlaySnackPresenter::~OverlaySnackPresenter()
{
    // The layer is a child of the host, not of the presenter. If the host went first, the QPointer
    // is already null.
    delete m_layer;
}

void OverlaySnackPresenter::attach(SnackPresenterBinding binding)
{
    m_binding = std::move(binding);
    m_bound = true;
}

void OverlaySnackPresenter::detach()
{
    delete m_layer;
    m_binding = {};
    m_bound = false;
    // Makes a timer still under way return without attaching, unless a later request sets the flag
    // again.
    m_retryPending = false;
}

void OverlaySnackPresenter::ensureAttached()
{
    if (m_layer != nullptr || !m_bound) {
        return;
    }
    QWidget *host = m_host ? m_host() : nullptr;
    if (host != nullptr && m_binding.state != nullptr) {
        m_layer = new SnackOverlayLayer(host, m_binding);
        return;
    }
    if (!m_retryPending) {
        m_retryPending = true;
        QTimer::singleShot(retryIntervalMs, this, [this] {
            if (!m_retryPending) {
                return;
            }
            m_retryPending = false;
            ensureAttached();
        });
    }
}

} // namespace quorvel::ui

#pragma once

#include "core/ui_state/SnackPresenter.h"
#include "ui/notifications/SnackOverlayLayer.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace quorvel::ui {

// Draws the notification center over the root window. The host is looked up when needed, so the
// presenter can be bound before the window exists: notices asked for meanwhile appear as soon
// as the layer can be attached.
class OverlaySnackPresenter final : public SnackPresenter
{
    Q_OBJECT

public:
    using HostLookup = std::function<QWidget *()>;

    explicit OverlaySnackPresenter(HostLookup host, QObject *parent = nullptr);
    explicit OverlaySnackPresenter(QWidget *host, QObject *parent = nullptr);
    ~OverlaySnackPresenter() override;

    void attach(SnackPresenterBinding binding) override;
    void detach() override;
    void ensureAttached() override;

    [[nodiscard]] SnackOverlayLayer *layer() const { return m_layer; }
    [[nodiscard]] bool isRetryPending() const { return m_retryPending; }

private:
    HostLookup m_host;
    SnackPresenterBinding m_binding;
    bool m_bound = false;
    bool m_retryPending = false;
    QPointer<SnackOverlayLayer> m_layer;
};

} // namespace quorvel::ui

/*
 * Keeps two separate sets of notices, timed ones and persistent ones, and turns them into one
 * SnackUiState for a presenter to draw. Each change to what is drawn ends in publish(), which
 * rebuilds that state from scratch and then lets the presenter check its attachment. Timed notices
 * leave through closeAuto(), called by their timer or by the presenter; persistent ones move from
 * the waiting list to the current slot in showNext().
 */
#include "core/ui_state/SnackBarCenter.h"

#include <QCoreApplication>

#include <algorithm>

namespace quorvel {

SnackBarCenter::SnackBarCenter(std::unique_ptr<SnackTimerFactory> timers, QObject *parent)
    : QObject(parent), m_timers(std::move(timers))
{
}

SnackBarCenter::~SnackBarCenter()
{
    // The presenter's binding holds callbacks that capture this object and a pointer to m_state,
    // so it is detached before they go stale.
    if (m_presenter != nullptr) {
        m_presenter->detach();
    }
}

void SnackBarCenter::showAuto(const QString &message)
{
    SnackRequest request = SnackRequest::automatic(message);
    const int handle = m_nextHandle++;
    auto timer = m_timers->start(request.duration, [this, handle] { closeAuto(handle); });
    m_autoItems.push_back({handle, std::move(request), std::move(timer)});
    // A fourth notice pushes out the oldest, and destroying that item's timer handle cancels its
    // timeout.
    if (m_autoItems.size() > std::size_t(maxAutoItems)) {
        m_autoItems.pop_front();
    }
    publish();
}

void SnackBarCenter::closeAuto(int handle)
{
    const auto found =
        std::find_if(m_autoItems.begin(), m_autoItems.end(), [handle](const AutoItem &item) { return item.handle == handle; });
    // The handle may already be gone, for example when its notice was pushed out by a newer one.
    if (found == m_autoItems.end()) {
        return;
    }
    m_autoItems.erase(found);
    publish();
}

void SnackBarCenter::showPersistent(const QString &message, const QString &id)
{
    SnackRequest request = SnackRequest::persistent(message, id);
    if (!request.id.isEmpty() && isShownOrWaiting(request.id)) {
        return;
    }
    enqueue(std::move(request));
    if (!m_current) {
        showNext();
    } else {
        publish();
    }
}

bool SnackBarCenter::isShownOrWaiting(const QString &id) const
{
    if (m_current && m_current->id == id) {
        return true;
    }
    return std::any_of(m_waiting.begin(), m_waiting.end(), [&id](const SnackRequest &r) { return r.id == id; });
}

// With A shown and B and C waiting, all high, a new D finds the total at 3 and no normal notice,
// so B is dropped and C, D remain. The shown notice is never displaced here.
void SnackBarCenter::enqueue(SnackRequest request)
{
    const std::size_t total = (m_current ? 1 : 0) + m_waiting.size();
    if (total >= std::size_t(maxPersistentRequests)) {
        // The area is full. Only an important notice makes room, first at the cost of an ordinary
        // waiting one, else of the one that has waited longest.
        if (request.priority != SnackPriority::high || m_waiting.empty()) {
            return;
        }
        const auto normal = std::find_if(m_waiting.begin(), m_waiting.end(),
                                         [](const SnackRequest &r) { return r.priority == SnackPriority::normal; });
        m_waiting.erase(normal != m_waiting.end() ? normal : m_waiting.begin());
    }
    insertByPriority(std::move(request));
}

void SnackBarCenter::insertByPriority(SnackRequest request)
{
    if (request.priority == SnackPriority::normal) {
        m_waiting.push_back(std::move(request));
        return;
    }
    // High notices go behind earlier high ones and ahead of normal ones; with no normal one
    // waiting this is the end of the list.
    const auto firstNormal = std::find_if(m_waiting.begin(), m_waiting.end(),
                                          [](const SnackRequest &r) { return r.priority == SnackPriority::normal; });
    m_waiting.insert(firstNormal, std::move(request));
}

void SnackBarCenter::showNext()
{
    if (m_current || m_waiting.empty()) {
        return;
    }
    m_current = std::move(m_waiting.front());
    m_waiting.erase(m_waiting.begin());
    publish();
}

void SnackBarCenter::closeCurrent()
{
    if (!m_current) {
        return;
    }
    m_current.reset();
    // Published before the next notice moves up, so two messages in a row are separated by a state
    // without one.
    publish();
    showNext();
}

void SnackBarCenter::bindPresenter(SnackPresenter *presenter)
{
    if (m_presenter != nullptr) {
        m_presenter->detach();
    }
    m_presenter = presenter;
    if (presenter != nullptr) {
        presenter->attach({[this](int handle) { closeAuto(handle); }, [this] { closeCurrent(); }, &m_state});
    }
    // Gives the new presenter the current notices at once instead of at the next change.
    publish();
}

void SnackBarCenter::publish()
{
    SnackUiState state;
    if (m_current) {
        state.persistentMessage = m_current->message;
    }
    state.autoItems.reserve(qsizetype(m_autoItems.size()));
    for (const AutoItem &item : m_autoItems) {
        state.autoItems.append({item.handle, item.request.message});
    }
    m_state.setValue(std::move(state));
    if (m_presenter != nullptr) {
        m_presenter->ensureAttached();
    }
}

} // namespace quorvel

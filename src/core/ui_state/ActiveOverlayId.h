#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace quorvel {

// The id of the phrase whose card shows the usage overlay, or none. A single value for the whole program, so that
// opening the overlay on one card closes it on every other.
class ActiveOverlayId final : public QObject
{
    Q_OBJECT

public:
    explicit ActiveOverlayId(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<QString> &id() const { return m_id; }
    [[nodiscard]] bool isActive(const QString &id) const { return m_id && *m_id == id; }

    // Emits changed only when the value differs.
    void set(const QString &id);
    void clear();
    // Clears the value only while it still names `id`, so that a late answer of one card cannot close another.
    void clearIf(const QString &id);

Q_SIGNALS:
    void changed(const std::optional<QString> &id);

private:
    void assign(std::optional<QString> id);

    std::optional<QString> m_id;
};

} // namespace quorvel

#pragma once

#include <QObject>
#include <QString>

namespace quorvel {

// The text of the search field, shared by the title bar, which edits it, and the main screen,
// which filters by it. Owned by the root component; both sides outlive neither it nor each other.
class SearchTextBuffer final : public QObject
{
    Q_OBJECT

public:
    explicit SearchTextBuffer(QObject *parent = nullptr);

    [[nodiscard]] const QString &text() const { return m_text; }
    // Emits textChanged only when the text differs.
    void setText(const QString &text);
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    QString m_text;
};

} // namespace quorvel

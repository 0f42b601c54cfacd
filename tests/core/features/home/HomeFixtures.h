/*
 * Builds phrases, tags, filters and images for the home list tests from short literals, and turns
 * result lists back into plain strings to compare. Rows of named fields become model objects,
 * which are wrapped in shared, read-only lists. A hand-driven frame queue replaces the real frame
 * timing, so a test decides when delayed work runs.
 */
#pragma once

#include "core/features/home/HomeListState.h"

#include <QDateTime>
#include <functional>
#include <vector>

namespace quorvel::test::home {

// UTC keeps the moments independent of the time zone of the machine running the tests.
inline QDateTime at(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

inline QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline QStringList strings(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *text : utf8) {
        list.append(u(text));
    }
    return list;
}

// An aggregate, so a row can name just the fields a test cares about; the id has no default and
// should be given.
struct PhraseFields
{
    const char *id;
    qint64 usageCount = 0;
    qint64 updated = 0;
    qint64 created = 0;
    QStringList tagIds = {};
    const char *text = "";
};

inline Phrase makePhrase(const PhraseFields &fields)
{
    // The one usage count fills two constructor arguments, so a fixture phrase cannot have them
    // differ.
    return Phrase(u(fields.id), u(fields.text), fields.usageCount, fields.usageCount, {}, fields.tagIds,
                  at(fields.created), at(fields.updated));
}

inline Tag makeTag(const char *id, const char *name, quint32 color = 0xFF112233)
{
    return Tag(u(id), u(name), color, at(0), at(0));
}

inline ImageFilter makeFilter(const char *id, const char *name, quint32 color = 0xFF112233)
{
    return ImageFilter(u(id), u(name), color, at(0), at(0));
}

struct ImageFields
{
    const char *id;
    qint64 updated = 0;
    qint64 created = 0;
    QStringList filterIds = {};
    const char *title = "";
};

// The path is made from the id, so "a" gives "/images/a.png"; no file is created here.
inline ImageCard makeImage(const ImageFields &fields)
{
    return ImageCard(u(fields.id), u(fields.title), std::nullopt, QStringLiteral("/images/") + u(fields.id) + u(".png"),
                     fields.filterIds, at(fields.created), at(fields.updated));
}

template <typename T> SharedList<T> shared(QList<T> items)
{
    return std::make_shared<const QList<T>>(std::move(items));
}

inline SharedList<Phrase> phrases(std::initializer_list<PhraseFields> rows)
{
    QList<Phrase> list;
    for (const PhraseFields &fields : rows) {
        list.append(makePhrase(fields));
    }
    return shared(std::move(list));
}

inline SharedList<ImageCard> images(std::initializer_list<ImageFields> rows)
{
    QList<ImageCard> list;
    for (const ImageFields &fields : rows) {
        list.append(makeImage(fields));
    }
    return shared(std::move(list));
}

// Keeps the list's order, so comparing the ids checks sorting as well as filtering. The pointer
// must not be null.
template <typename T> QStringList idsOf(const SharedList<T> &items)
{
    QStringList ids;
    for (const T &item : *items) {
        ids.append(item.id());
    }
    return ids;
}

template <typename T> QStringList namesOf(const SharedList<T> &labels)
{
    QStringList names;
    for (const T &label : *labels) {
        names.append(label.name());
    }
    return names;
}

// Frames end when the test says so: callbacks meant for "after the frame" wait here until finishFrame().
class FrameQueue
{
public:
    // The returned function holds a pointer to this queue, which must therefore stay in place and
    // outlive whoever schedules through it.
    HomeListState::AfterFrameScheduler scheduler()
    {
        return [this](std::function<void()> callback) { m_pending.push_back(std::move(callback)); };
    }
    std::size_t pending() const { return m_pending.size(); }
    void finishFrame()
    {
        // Takes the waiting callbacks out before running them. One that schedules another adds it
        // to the emptied member, where it waits for the next finishFrame(), and the loop's
        // iterators stay valid.
        std::vector<std::function<void()>> due;
        due.swap(m_pending);
        for (const auto &callback : due) {
            callback();
        }
    }

private:
    std::vector<std::function<void()>> m_pending;
};

} // namespace quorvel::test::home

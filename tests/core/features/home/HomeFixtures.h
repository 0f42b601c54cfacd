#pragma once

#include "core/features/home/HomeListState.h"

#include <QDateTime>
#include <functional>
#include <vector>

namespace quorvel::test::home {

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

struct PhraseSpec
{
    const char *id;
    qint64 usageCount = 0;
    qint64 updated = 0;
    qint64 created = 0;
    QStringList tagIds = {};
    const char *text = "";
};

inline Phrase makePhrase(const PhraseSpec &spec)
{
    return Phrase(u(spec.id), u(spec.text), spec.usageCount, spec.usageCount, {}, spec.tagIds, at(spec.created),
                  at(spec.updated));
}

inline Tag makeTag(const char *id, const char *name, quint32 color = 0xFF112233)
{
    return Tag(u(id), u(name), color, at(0), at(0));
}

inline ImageFilter makeFilter(const char *id, const char *name, quint32 color = 0xFF112233)
{
    return ImageFilter(u(id), u(name), color, at(0), at(0));
}

struct ImageSpec
{
    const char *id;
    qint64 updated = 0;
    qint64 created = 0;
    QStringList filterIds = {};
    const char *title = "";
};

inline ImageCard makeImage(const ImageSpec &spec)
{
    return ImageCard(u(spec.id), u(spec.title), std::nullopt, QStringLiteral("/images/") + u(spec.id) + u(".png"),
                     spec.filterIds, at(spec.created), at(spec.updated));
}

template <typename T> SharedList<T> shared(QList<T> items)
{
    return std::make_shared<const QList<T>>(std::move(items));
}

inline SharedList<Phrase> phrases(std::initializer_list<PhraseSpec> specs)
{
    QList<Phrase> list;
    for (const PhraseSpec &spec : specs) {
        list.append(makePhrase(spec));
    }
    return shared(std::move(list));
}

inline SharedList<ImageCard> images(std::initializer_list<ImageSpec> specs)
{
    QList<ImageCard> list;
    for (const ImageSpec &spec : specs) {
        list.append(makeImage(spec));
    }
    return shared(std::move(list));
}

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
    HomeListState::AfterFrameScheduler scheduler()
    {
        return [this](std::function<void()> callback) { m_pending.push_back(std::move(callback)); };
    }
    std::size_t pending() const { return m_pending.size(); }
    void finishFrame()
    {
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

#pragma once

#include "core/common/Clock.h"
#include "core/common/Errors.h"
#include "core/common/Moment.h"
#include "core/common/RecordIdGenerator.h"
#include "core/common/RecordIdRules.h"
#include "core/features/labels/domain/LabelDeletionCascade.h"
#include "core/features/labels/domain/LabelRepository.h"
#include "core/logging/AppLogger.h"
#include "core/storage/RecordStore.h"
#include "core/storage/views/BoxValuesListenable.h"
#include "core/storage/views/MappedValuesListenable.h"
#include "core/storage/views/StoreRecords.h"

#include <memory>

namespace quorvel {

// The tags of one kind of item (phrase tags or image filters, T = Tag or ImageFilter). They live as
// labels of one scope through the label repository or, without one (legacy mode), as T records in
// their own store. The phrase and image repositories hand their tag operations to this.
template <typename T> class ScopedLabelStore
{
public:
    struct Kind
    {
        LabelScope scope;
        Label (*toLabel)(const T &);
        T (*fromLabel)(const Label &);
        QString emptyNameMessage; // "Tag name cannot be empty."
        QString logNoun;          // "tag" in "add tag id=..."
        QString labelLogNoun;     // "tag" in "put label(tag) id=..."
    };
    // `cascade` takes a deleted item's id off the records that use it, in legacy mode; with labels, the label
    // repository does that.
    ScopedLabelStore(Kind kind, std::shared_ptr<RecordStore> legacy, std::shared_ptr<LabelRepository> labels,
                     std::shared_ptr<const Clock> clock, std::shared_ptr<LabelDeletionCascade> cascade)
        : m_kind(std::move(kind)),
          m_legacy(std::move(legacy)),
          m_labels(std::move(labels)),
          m_clock(std::move(clock)),
          m_cascade(std::move(cascade)),
          m_view(makeView())
    {
    }

    [[nodiscard]] bool isLegacyMode() const noexcept { return !m_labels; }
    [[nodiscard]] const ListListenable<T> &view() const noexcept { return *m_view; }
    [[nodiscard]] QList<T> list() const { return *m_view->value(); }

    T add(const QString &name, quint32 colorValue)
    {
        const QString trimmed = requireName(name);
        T item = m_labels ? addLabel(trimmed, colorValue) : addLegacy(trimmed, colorValue);
        debug(QStringLiteral("add ") + m_kind.logNoun + QStringLiteral(" id=") + item.id() +
              QStringLiteral(" nameLength=") + QString::number(trimmed.size()));
        return item;
    }

    void update(const T &item, const QString &name, quint32 colorValue)
    {
        const QString trimmed = requireName(name);
        const T updated =
            item.copyWith({.name = trimmed, .colorValue = colorValue, .updatedAt = Moment::now(*m_clock).local()});
        if (m_labels)
            m_labels->update(m_kind.toLabel(updated));
        else
            m_legacy->put(updated.id(), RecordValue::fromRecord(updated));
        debug(QStringLiteral("update ") + m_kind.logNoun + QStringLiteral(" id=") + item.id() +
              QStringLiteral(" nameLength=") + QString::number(trimmed.size()));
    }

    void remove(const QString &id)
    {
        if (m_labels) {
            m_labels->remove(id, m_kind.scope);
        } else {
            m_legacy->deleteKey(id);
            m_cascade->removeLabel(id, Moment::now(*m_clock).local());
        }
        debug(QStringLiteral("delete ") + m_kind.logNoun + QStringLiteral(" id=") + id);
    }

    void put(const T &item)
    {
        if (m_labels) {
            m_labels->put(m_kind.toLabel(item));
            debug(QStringLiteral("put label(") + m_kind.labelLogNoun + QStringLiteral(") id=") + item.id());
        } else {
            m_legacy->put(item.id(), RecordValue::fromRecord(item));
            debug(QStringLiteral("put ") + m_kind.logNoun + QStringLiteral(" id=") + item.id());
        }
    }

    // Throws FormatError for an id that cannot become a key: "Invalid id: " for the id itself, and
    // "Invalid label id: " for a label key that would grow too long. Writes nothing.
    void checkIds(const QList<std::pair<QString, T>> &items) const
    {
        for (const auto &entry : items)
            requireValidRecordId(entry.first, QStringLiteral("Invalid id: "));
        if (!m_labels)
            return;
        for (const auto &[id, item] : items) {
            if (!item.name().trimmed().isEmpty())
                requireValidRecordId(LabelRepository::storageKey(m_kind.scope, id),
                                     QStringLiteral("Invalid label id: "));
        }
    }

    // Makes `items` (unique ids, checked) the whole set.
    void replace(const QList<std::pair<QString, T>> &items)
    {
        if (m_labels) {
            QList<Label> labels;
            labels.reserve(items.size());
            for (const auto &entry : items)
                labels.append(m_kind.toLabel(entry.second));
            m_labels->replaceScope(m_kind.scope, labels);
            return;
        }
        if (!items.isEmpty())
            m_legacy->putAll(recordBatch(items));
        deleteKeysExcept(*m_legacy, keySet(items));
    }

private:
    [[nodiscard]] std::unique_ptr<ListListenable<T>> makeView() const
    {
        if (!m_labels)
            return std::make_unique<BoxValuesListenable<T>>(*m_legacy);
        return std::make_unique<MappedValuesListenable<Label, T>>(m_labels->listByScopeListenable(m_kind.scope),
                                                                  m_kind.fromLabel);
    }

    [[nodiscard]] QString requireName(const QString &name) const
    {
        QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            throw ArgumentError(m_kind.emptyNameMessage);
        return trimmed;
    }

    [[nodiscard]] T addLabel(const QString &name, quint32 colorValue)
    {
        const std::optional<Label> label = m_labels->add(m_kind.scope, name, colorValue);
        if (!label)
            throw StateError(QStringLiteral("Labels storage unavailable."));
        return m_kind.fromLabel(*label);
    }

    [[nodiscard]] T addLegacy(const QString &name, quint32 colorValue)
    {
        const Moment now = Moment::now(*m_clock);
        RecordStore &store = *m_legacy;
        const QString id =
            m_ids.next(now.microseconds, [&store](const QString &candidate) { return store.containsKey(candidate); });
        T item(id, name, colorValue, now.local(), now.local());
        store.put(id, RecordValue::fromRecord(item));
        return item;
    }

    static void debug(const QString &message) { AppLogger::debug(LogChannel::storage, message); }

    Kind m_kind;
    std::shared_ptr<RecordStore> m_legacy;
    std::shared_ptr<LabelRepository> m_labels;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<LabelDeletionCascade> m_cascade;
    RecordIdGenerator m_ids;
    std::unique_ptr<ListListenable<T>> m_view;
};

} // namespace quorvel

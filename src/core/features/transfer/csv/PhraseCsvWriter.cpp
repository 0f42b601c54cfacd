/*
 * Builds the whole table as one string, header first, then one line per phrase, and encodes it
 * once at the end. Texts and joined tag names pass through escape; counters and dates cannot
 * contain a separator or a quote and go in directly.
 */
#include "core/features/transfer/csv/PhraseCsvWriter.h"

#include "core/features/transfer/common/IsoDateTime.h"

#include <QHash>

namespace quorvel {

namespace {

QString tagNamesField(const QStringList &tagIds, const QHash<QString, QString> &namesById)
{
    QStringList names;
    names.reserve(tagIds.size());
    for (const QString &id : tagIds) {
        const auto found = namesById.constFind(id);
        // An id without a matching tag is left out, so the field holds only known names.
        if (found != namesById.cend())
            names.append(*found);
    }
    return names.join(u'|');
}

} // namespace

QString PhraseCsvWriter::escape(const QString &value)
{
    QString escaped = value;
    // The value a"b becomes "a""b" and a;b becomes "a;b", while plain text stays as it is.
    escaped.replace(u'"', QStringLiteral("\"\""));
    // A lone CR needs quotes too, because CsvRowSplitter would end the row there.
    const bool needsQuotes = escaped.contains(u';') || escaped.contains(u'\n') || escaped.contains(u'\r') ||
                             escaped.contains(u'"');
    return needsQuotes ? u'"' + escaped + u'"' : escaped;
}

QByteArray PhraseCsvWriter::write(const QList<Phrase> &phrases, const QList<Tag> &tags)
{
    QHash<QString, QString> namesById;
    namesById.reserve(tags.size());
    for (const Tag &tag : tags)
        namesById.insert(tag.id(), tag.name());

    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QStringLiteral("text;usageCount;totalUsageCount;tags;createdAt;updatedAt") + lineEnd;
    for (const Phrase &phrase : phrases) {
        text += escape(phrase.text()) + u';' + QString::number(phrase.usageCount()) + u';' +
                QString::number(phrase.totalUsageCount()) + u';' + escape(tagNamesField(phrase.tagIds(), namesById)) +
                u';' + formatIsoDateTime(phrase.createdAt()) + u';' + formatIsoDateTime(phrase.updatedAt()) + lineEnd;
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace quorvel

#pragma once

#include "ui/features/images/presentation/card/FittedResizeImage.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <utility>

namespace quorvel::ui {

// Decoded previews of image files, shared by every card and dialog that shows them. A preview is decoded once per
// file, target size and fit, on a worker thread, and kept in a cache bounded by bytes that drops the least recently
// used pictures first. Files that cannot be decoded are remembered, so a broken file is not read again on every paint.
class ImagePreviewCache final : public QObject
{
    Q_OBJECT

public:
    // Decodes one preview; runs on a worker thread.
    using Decoder = std::function<QImage(const FittedResizeImage &)>;

    static constexpr qsizetype defaultBudgetBytes = qsizetype(96) * 1024 * 1024;

    explicit ImagePreviewCache(QObject *parent = nullptr);
    ImagePreviewCache(qsizetype budgetBytes, Decoder decoder, QObject *parent = nullptr);
    // Waits for the decodes under way; their results are dropped.
    ~ImagePreviewCache() override;

    // The preview when it is decoded; otherwise starts its decode, unless one runs or the file failed before, and
    // returns a null image. previewReady() follows when the decode ends, successful or not. The size is snapped.
    [[nodiscard]] QImage preview(const QString &path, QSizeF targetPhysicalSize, ImageFit fit);
    // Whether the file could not be decoded for this size and fit; its placeholder is shown instead.
    [[nodiscard]] bool hasFailed(const QString &path, QSizeF targetPhysicalSize, ImageFit fit) const;
    // Drops every preview of the file, remembered failures and the results of decodes under way, so that the
    // next request reads the file again.
    void evict(const QString &path);

    [[nodiscard]] qsizetype budgetBytes() const { return m_images.maxCost(); }
    [[nodiscard]] qsizetype usedBytes() const { return m_images.totalCost(); }
    [[nodiscard]] qsizetype pendingCount() const { return m_pending.size(); }

Q_SIGNALS:
    void previewReady(const QString &path);

private:
    void finishDecode(const FittedResizeImageKey &key, quint64 generation, const QImage &image);

    Decoder m_decoder;
    QCache<FittedResizeImageKey, QImage> m_images;
    std::optional<std::pair<FittedResizeImageKey, QImage>> m_oversized;
    QSet<FittedResizeImageKey> m_failed;
    QSet<FittedResizeImageKey> m_pending;
    // Bumped by evict(), so that a decode started before it cannot bring an old picture back.
    QHash<QString, quint64> m_generations;
    QThreadPool m_pool;
};

} // namespace quorvel::ui

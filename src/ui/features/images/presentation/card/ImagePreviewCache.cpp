/*
 * Answers preview requests from memory and turns misses into decodes on a small thread pool. A
 * request is looked up among the cached pictures, the single oversized one, the failures and the
 * pending keys, in that order, before a job starts. finishDecode() files each current result under
 * its key and then emits previewReady(), upon which callers ask again. A generation number per
 * path ties a job to the file's state when it was requested.
 */
#include "ui/features/images/presentation/card/ImagePreviewCache.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace quorvel::ui {

namespace {

// Decoding is memory-bound as much as CPU-bound; two workers keep the grid filling without starving the UI thread.
constexpr int maxDecodeThreads = 2;

qsizetype costOf(const QImage &image)
{
    return std::max<qsizetype>(image.sizeInBytes(), 1);
}

} // namespace

ImagePreviewCache::ImagePreviewCache(QObject *parent)
    : ImagePreviewCache(defaultBudgetBytes, [](const FittedResizeImage &image) { return image.decode(); }, parent)
{
}

ImagePreviewCache::ImagePreviewCache(qsizetype budgetBytes, Decoder decoder, QObject *parent)
    : QObject(parent), m_decoder(std::move(decoder)), m_images(budgetBytes)
{
    m_pool.setMaxThreadCount(maxDecodeThreads);
}

ImagePreviewCache::~ImagePreviewCache()
{
    m_pool.waitForDone();
}

QImage ImagePreviewCache::preview(const QString &path, QSizeF targetPhysicalSize, ImageFit fit)
{
    const FittedResizeImage source(path, targetPhysicalSize, fit);
    const FittedResizeImageKey key = source.key();
    // object() also marks the entry as recently used. The image is returned by value because a
    // later insert may delete the cached one.
    if (const QImage *image = m_images.object(key)) {
        return *image;
    }
    if (m_oversized && m_oversized->first == key) {
        return m_oversized->second;
    }
    if (path.isEmpty() || m_failed.contains(key) || m_pending.contains(key)) {
        return {};
    }
    m_pending.insert(key);
    const quint64 generation = m_generations.value(path);
    auto *watcher = new QFutureWatcher<QImage>(this);
    // The handler runs in this object's thread, so the containers need no lock. It is connected
    // before setFuture() so that a quick decode cannot finish unnoticed.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key, generation] {
        watcher->deleteLater();
        finishDecode(key, generation, watcher->result());
    });
    // The job holds its own copies of the decoder and source and touches no member from the
    // worker.
    watcher->setFuture(QtConcurrent::run(&m_pool, [decoder = m_decoder, source] { return decoder(source); }));
    return {};
}

// An empty path counts as failed at once. Other failures are kept per size and fit, so another
// size of the same file is still tried.
bool ImagePreviewCache::hasFailed(const QString &path, QSizeF targetPhysicalSize, ImageFit fit) const
{
    return path.isEmpty() || m_failed.contains(FittedResizeImage(path, targetPhysicalSize, fit).key());
}

void ImagePreviewCache::evict(const QString &path)
{
    ++m_generations[path];
    const QList<FittedResizeImageKey> keys = m_images.keys();
    for (const FittedResizeImageKey &key : keys) {
        if (key.path == path) {
            m_images.remove(key);
        }
    }
    if (m_oversized && m_oversized->first.path == path) {
        m_oversized.reset();
    }
    m_failed.removeIf([&path](const FittedResizeImageKey &key) { return key.path == path; });
    // Forgetting the pending keys lets a new decode start while the old one is still running.
    m_pending.removeIf([&path](const FittedResizeImageKey &key) { return key.path == path; });
}

void ImagePreviewCache::finishDecode(const FittedResizeImageKey &key, quint64 generation, const QImage &image)
{
    // A stale result must leave m_pending alone: the same key may by now belong to a newer decode.
    if (generation != m_generations.value(key.path)) {
        return;
    }
    m_pending.remove(key);
    if (image.isNull()) {
        m_failed.insert(key);
    } else if (costOf(image) > m_images.maxCost()) {
        // Larger than the whole budget: kept on the side, alone, so that it is not decoded again on every paint.
        m_oversized.emplace(key, image);
    } else {
        // The cache owns this copy and drops older pictures to make room. insert() would delete a
        // picture costing more than maxCost() at once, hence the branch before.
        m_images.insert(key, new QImage(image), costOf(image));
    }
    Q_EMIT previewReady(key.path);
}

} // namespace quorvel::ui

#pragma once

#include "core/features/images/data/ImageFileSystem.h"

namespace quorvel {

// The images folder on the local disk. Whole files go through QSaveFile, so a failed copy or write
// never leaves a half-written image behind.
class LocalImageFileSystem final : public ImageFileSystem
{
public:
    void makeFolder(const QString &path) override;
    void copyFile(const QString &source, const QString &target) override;
    void writeFile(const QString &target, const QByteArray &bytes) override;
    [[nodiscard]] bool exists(const QString &path) const override;
    bool removeFile(const QString &path) override;
};

} // namespace quorvel

#pragma once

#include "core/storage/views/ListListenable.h"

#include <functional>

namespace quorvel {

// Another view's list with every element mapped, in the source's order; it notifies whenever the
// source does. The source must outlive this view.
template <typename Source, typename Target> class MappedValuesListenable final : public ListListenable<Target>
{
public:
    using Mapping = std::function<Target(const Source &)>;

    MappedValuesListenable(const ListListenable<Source> &source, Mapping mapping, QObject *parent = nullptr)
        : ListListenable<Target>(parent), m_source(source), m_mapping(std::move(mapping))
    {
        this->watch(source);
    }

protected:
    [[nodiscard]] typename ListListenable<Target>::List build() const override
    {
        const auto sourceList = m_source.value();
        typename ListListenable<Target>::List mapped;
        mapped.reserve(sourceList->size());
        for (const Source &element : *sourceList)
            mapped.append(m_mapping(element));
        return mapped;
    }

private:
    const ListListenable<Source> &m_source;
    Mapping m_mapping;
};

} // namespace quorvel

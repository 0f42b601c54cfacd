#pragma once

#include <QtGlobal>

namespace quorvel {

// The type tag byte in front of every stored value. The numbers are part of the file format.
namespace ValueTag {
constexpr quint8 null = 0;
constexpr quint8 integer = 1;
constexpr quint8 floating = 2;
constexpr quint8 boolean = 3;
constexpr quint8 string = 4;
constexpr quint8 bytes = 5;
constexpr quint8 integerList = 6;
constexpr quint8 doubleList = 7;
constexpr quint8 booleanList = 8;
constexpr quint8 stringList = 9;
constexpr quint8 list = 10;
constexpr quint8 map = 11;
constexpr quint8 localDateTime = 16; // read only: older files
constexpr quint8 dateTime = 18;
constexpr quint8 firstRecord = 32; // 32 + codec id
} // namespace ValueTag

} // namespace quorvel

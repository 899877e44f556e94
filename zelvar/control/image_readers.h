// Readers of PPM (P6), PGM (P5) and Truevision TGA images held in memory.
// Each gives null for data it does not read, so a caller can try the next.
#pragma once

#include "zelvar/control/dib_image.h"

#include <cstdint>
#include <span>

DibImagePtr ReadPpmImage(std::span<const std::uint8_t> data);
DibImagePtr ReadPgmImage(std::span<const std::uint8_t> data);
DibImagePtr ReadTgaImage(std::span<const std::uint8_t> data);

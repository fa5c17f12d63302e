// SHA-256 of a block of bytes, as lower-case hex: how the log names an image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

std::string Sha256Hex(const uint8_t* data, size_t size);

// The older Corvane pager in the box: it answers the probe with its model byte, takes the
// 4-byte start command, asks for its password when it has one, takes the loader program that
// the PC downloads into its processor and then sends its 258-byte configuration memory. The
// box gives no echo in this exchange.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

constexpr int kCorvaneCommandBytes = 4;
constexpr int kCorvaneReplyBytes = 21;
constexpr int kCorvaneLoaderBytes = 288;
constexpr int kCorvaneDataBytes = 258;
constexpr uint8_t kCorvaneCommand[kCorvaneCommandBytes] = {0x43, 0x50, 0x50, 0x90};
constexpr uint8_t kCorvaneLoaderAck = 0xAA;
constexpr uint8_t kCorvaneLoaderRefused = 0xEE;
constexpr uint8_t kCorvaneStart = 0x00;
constexpr uint8_t kCorvaneClose = 0x06;

// The loader the pager expects for its model byte (model 18 takes two bytes patched).
std::array<uint8_t, kCorvaneLoaderBytes> CorvaneExpectedLoader(uint8_t model);

// A configuration memory with code A 1234567 (functions "TNAA", priority on function 1),
// POCSAG 1200, everything else clear.
std::vector<uint8_t> CorvaneDefaultData();

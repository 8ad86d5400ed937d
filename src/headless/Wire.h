#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "headless/Follow.h"

// A picture's request and its answer as bytes, as they cross between the
// page and its render worker, each of which runs an instance of the program.
// Both ends are this build's own; what does not read whole is no request or
// answer.

std::vector<uint8_t> requestBytes(const PictureRequest &r);
std::optional<PictureRequest> readRequest(std::string_view bytes);

std::vector<uint8_t> answerBytes(const PictureAnswer &a);
std::optional<PictureAnswer> readAnswer(std::string_view bytes);

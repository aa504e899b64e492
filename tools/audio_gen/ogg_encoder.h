// Writes float samples as an Ogg Vorbis file. A fixed stream serial number keeps the
// output byte for byte the same from run to run.
#pragma once

#include <string>
#include <vector>

bool write_ogg_vorbis(const std::string& path, const std::vector<const std::vector<float>*>& channels, int rate,
                      float quality, const std::string& title, std::string& error);

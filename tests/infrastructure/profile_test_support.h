// A profile over the in-memory folder, and the documents the profile tests start from.
#pragma once

#include <memory>

#include "fault_files.h"
#include "infrastructure/local_profile/profile.h"

namespace solvane::testing {

inline const std::string FOLDER = "/data";
inline const std::string GUEST = FOLDER + "/tovrin_run.json";
inline const std::string MEMBER = FOLDER + "/member-0f8e2d3c-1b4a-4c5d-9e6f-7a8b9c0d1e2f.json";

// A valid document as a fresh profile writes it, with a fixed id.
inline TovrinProfile::Document fresh_document() {
    FaultFiles files;
    CountingBytes random;
    StillClock clock;
    TovrinProfile profile(files, random, clock, GUEST);
    return profile.defaults();
}

struct ProfileWorld {
    FaultFiles files;
    CountingBytes random;
    StillClock clock;

    std::unique_ptr<TovrinProfile> open(const std::string& path = GUEST) {
        auto profile = std::make_unique<TovrinProfile>(files, random, clock, path);
        profile->load_local();
        return profile;
    }
};

}  // namespace solvane::testing

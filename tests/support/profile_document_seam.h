// The tests' one way to the save document itself, which the game reads only through the
// profile's typed views: what the store last wrote, and a save that no play could make, written
// through the store as a later start would read it.
#pragma once

#include "infrastructure/local_profile/profile.h"

namespace solvane {

struct ProfileDocumentSeam {
    static const TovrinProfile::Document& document(const TovrinProfile& profile) { return profile.data(); }
    static bool replace(TovrinProfile& profile, const TovrinProfile::Document& candidate) {
        return profile.replace(candidate);
    }
};

}  // namespace solvane

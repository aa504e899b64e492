// The tests' one way to the save document itself, which the game reads only through the
// profile's typed views: what the store last wrote and the records of its runs, and a save or a
// carried run that no play could make, written through the store as a later start would read it.
#pragma once

#include <string>

#include "infrastructure/local_profile/profile.h"

namespace solvane {

struct ProfileDocumentSeam {
    static const TovrinProfile::Document& document(const TovrinProfile& profile) { return profile.data(); }
    static bool replace(TovrinProfile& profile, const TovrinProfile::Document& candidate) {
        return profile.replace(candidate);
    }
    static TovrinProfile::Document completed_run(const TovrinProfile& profile, const std::string& run_id) {
        return profile.completed_run(run_id);
    }
    static bool queue_guest_run(TovrinProfile& profile, const TovrinProfile::Document& record) {
        return profile.queue_guest_run(record);
    }
};

}  // namespace solvane

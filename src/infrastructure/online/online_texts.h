// The messages the online client leaves in `status` and `name_status` for the screens.
#pragma once

namespace solvane::online_texts {

inline constexpr const char* CONNECTING = "Connecting…";
// sync puts this back once its name request is answered, unless one of two special texts is
// showing.
inline constexpr const char* SIGNED_IN = "Signed in.";
// sync looks for the opening words "You’re in" to keep this showing; change them here and in
// run_sync.cpp together.
inline constexpr const char* REGISTERED = "You’re in! Save your Runner ID and password for your next device.";
inline constexpr const char* ADULTS_ONLY = "Online accounts are for adults. You can play as a guest.";
inline constexpr const char* CHOOSE_NAME = "Choose a player name of 3–20 characters. Start with a letter.";
// The 10 repeats MIN_NEW_PASSWORD and must change with it.
inline constexpr const char* CHOOSE_PASSWORD = "Choose a password with at least 10 characters.";
// Likewise the 128 is MAX_PASSWORD.
inline constexpr const char* SHORTER_PASSWORD = "Choose a password of at most 128 characters.";
inline constexpr const char* WEAK_PASSWORD =
    "This password is too easy to guess: it is a common word, a keyboard row, a sequence or a repeat. "
    "Choose another.";
// One text for each failed sign-in check, so it does not tell which one failed.
inline constexpr const char* ENTER_DETAILS = "Enter your Runner ID or email and password.";
inline constexpr const char* SIGNUP_NOT_SAVED =
    "This device couldn’t save your signup. Free some storage and try again.";
inline constexpr const char* SAME_PASSWORD = "Try the same password you entered on your first signup attempt.";
inline constexpr const char* CHECK_SIGNUP = "Check your player name, password and age confirmation.";
inline constexpr const char* NO_NAMED_SIGNUP = "Named signup is unavailable on this server. You can play as a guest.";
inline constexpr const char* BUSY_SERVER = "Lots of runners are joining. Try again shortly.";
// finish_authentication puts the Runner ID in place of %s. Without that marker, find returns npos
// and replace throws.
inline constexpr const char* CREATED_SIGN_IN = "Your account was created. Use Runner ID %s to sign in.";
inline constexpr const char* NO_CONNECTION = "Connection unavailable. You can keep playing as a guest.";
// The fallback for replies with no text of their own, a 200 whose session was not accepted
// included.
inline constexpr const char* COULD_NOT_CONTINUE = "Could not continue. Check your account details and try again.";
inline constexpr const char* SIGN_IN_AGAIN = "Sign in again to sync this account.";
inline constexpr const char* SIGN_IN_MONTHLY = "A sign-in lasts 30 days. Sign in again to sync this account.";
// fetch_bests tests for the opening word "Offline" and then ends the sync without another request.
inline constexpr const char* OFFLINE = "Offline · progress stays on this device.";
// Set when a run stays pending after a reply, or when its acknowledgement could not be saved.
inline constexpr const char* AWAITING_SYNC = "Some runs are saved on this device and still awaiting sync.";
inline constexpr const char* NAME_RULE =
    "Use 3–20 characters, starting with a letter. Spaces, digits, - and _ are allowed.";
inline constexpr const char* NAME_SAVED = "Player name saved.";
inline constexpr const char* NO_NAME_EDITING = "Name editing is unavailable on this server.";
// For a code of 0 or of 500 and up; other refusals, 404 and 405 aside, use NAME_NOT_SAVED.
inline constexpr const char* NAME_UNREACHABLE = "Couldn’t reach the server. Try again when you’re online.";
inline constexpr const char* NAME_NOT_SAVED = "Couldn’t save this name. Try again.";
inline constexpr const char* NOT_REMOVED = "Could not remove this session. Please try again.";
inline constexpr const char* GUEST_MODE = "Guest mode";
inline constexpr const char* NAME_NOT_CACHED = "Unable to cache the server-confirmed player name.";
// sync also knows this one by its opening words, "Runner ID copied".
inline constexpr const char* RUNNER_ID_COPIED = "Runner ID copied. Keep it with your password.";
inline constexpr const char* NAME_WAITS_FOR_SYNC = "Syncing your account. Try again in a moment.";

}  // namespace solvane::online_texts

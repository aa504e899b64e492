// The meshes that sit on the head: eyes, brows and mouth (with the face shapes the timebreaker
// uses), the hair styles, and the timebreaker's watch. All follow the head or the wrist rigidly.
#pragma once

#include <string>

#include "body.h"

namespace character_gen {

// The face shapes every face mesh offers, set by name.
constexpr const char* FACE_SHAPES[] = {"Smile",      "Victory",    "Blink",      "Wink",       "Concentration",
                                       "Surprise",   "ShopPose_0", "ShopPose_1", "ShopPose_2", "ShopPose_3"};

MeshData build_eyes(const BodyProportions& body);
MeshData build_brows(const BodyProportions& body);
MeshData build_mouth(const BodyProportions& body);

enum class HairStyle { LONG, BUZZED, SIMPLE_PARTED, PUFFS, HIGH_BUN };
// Far: a coarser cap without the ridges of its locks (too fine to show), and plain braids of
// fewer corners.
MeshData build_hair(const BodyProportions& body, const Skeleton& skeleton, HairStyle style,
                    Detail detail = Detail::FULL);

// The watch on the left wrist: strap, glowing face and the rewind ring round it.
MeshData build_watch_strap(const Skeleton& skeleton, const BodyProportions& body);
MeshData build_watch_face(const Skeleton& skeleton, const BodyProportions& body);
MeshData build_watch_ring(const Skeleton& skeleton, const BodyProportions& body);

}  // namespace character_gen

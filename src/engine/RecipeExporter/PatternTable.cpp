/*
 * Holds the table that gives each pattern its type name, its required textures and key times, and
 * the shapes of its slots. patternInfo uses the Pattern value as the index, so the rows must
 * follow the enum's order; moving or inserting one in only one of the two places shifts the
 * meaning of others. Serialize compares the supplied counts with the row, and frameSlots reads the
 * shapes, where a lone number serves all slots and an array serves one slot per entry.
 */
#include "engine/RecipeExporter/PatternTable.h"

namespace tessaro {
namespace {

// Negative, so that it cannot be mistaken for a real shape.
constexpr float kWholePhoto = -1;
// Shapes are height over width, so 9 / 16 = 0.5625 is the wide one and its reciprocal the tall
// one.
constexpr float kWide = 0.5625f;     // 16:9
constexpr float kTall = 1.7777778f;  // 9:16

// SlotAspects keeps only a span of such an array, so the arrays need static storage. Each needs as
// many entries as its row has photos, here 14, because the lookup by slot has no bound check.
constexpr float kActive3DIntro[] = {0.6609f, 1.4792f, 0.6609f, 0.6609f, 0.6609f, 0.6609f, 1.4792f,
                                    0.6609f, 0.6609f, 0.6609f, 0.6609f, 0.6609f, 1.4792f, 0.6609f};
constexpr float kActive3DEnd[] = {0.6458f, 0.6458f, 1.4687f, 0.6458f, 0.6458f, 0.6458f, 0.6458f,
                                  0.6458f, 0.6458f, 0.6458f, 0.6458f, 0.6458f, 0.6458f, 0.6458f};
// Shared by the people intro and end rows: five square slots, three twice as high as wide and two
// twice as wide as high.
constexpr float kPeopleTitle[] = {1, 1, 1, 1, 1, 2, 2, 2, 0.5f, 0.5f};
constexpr float kPeoplePair[] = {1.3333334f, 0.6666667f};
// Entries pair up with kPeoplePair by slot: the first photo goes from 4:3 to 5:3 in height over
// width, the second from 2:3 to square.
constexpr float kPeoplePairSecond[] = {1.6666666f, 1};
constexpr float kNeon2A[] = {1, 0.66714287f};
constexpr float kNeon2B[] = {1.4989733f, 0.6666667f};
constexpr float kGrid8[] = {kWide,      0.703125f,  0.7297297f, 1,
                            1.5555556f, 0.6086956f, 1.2571429f, 1.5172414f};
// Each entry is the reciprocal of the one at the same place in kGrid8, so the second crop swaps
// the proportions: 0.703125 becomes 1.4222223, and the square slot stays square. A change to one
// array needs the matching change in the other to keep this.
constexpr float kGrid8Second[] = {kTall,       1.4222223f, 1.3703704f,  1,
                                  0.64285713f, 1.6428572f, 0.79545456f, 0.65909094f};
constexpr float kGrid5[] = {kWide, 1.3333334f, 0.94736844f, 1, 0.4864865f};
// Not plain reciprocals of kGrid5: slot 1 pairs 1.3333334 with 0.6944444, not 0.75, and the square
// slot 3 becomes 1.2307693. These values therefore cannot be derived from the first array.
constexpr float kGrid5Second[] = {kTall, 0.6944444f, 1.4545455f, 1.2307693f, 0.41666666f};

}  // namespace

// Name, photos, key times, the slots' aspects, those of their second crops.
constinit const std::array<DaxRecipePatternInfo, kPatternCount> DAX_RECIPE_PATTERN_INFO{{
    {"basic_A", 1, 0, kWholePhoto},
    {"fade_A", 1, 0, kWide, kTall},
    {"simple_1A", 1, 1, 0.67f},
    {"simple_1B_1", 1, 1, 0.67f},
    {"simple_1B_2", 1, 1, 0.67f},
    {"simple_1B_3", 1, 1, 0.67f},
    {"simple_1D", 1, 1, 0.67f},
    {"simple_1E", 1, 1, 0.67f},
    {"simple_1F", 1, 1, 0.67f},
    {"simple_1G", 1, 1, 0.67f},
    {"simple_2C_1", 2, 1, 0.67f},
    {"simple_4L", 4, 1, 0.63f},
    {"simple_11N", 11, 0, kWide},
    {"simple_Intro", 9, 2, kWide},
    {"simple_End", 9, 0, kWide},
    {"lightbox_Intro", 24, 0, 0.65789473f},
    {"lightbox_End", 30, 0, 0.65789473f},
    {"lightbox_1B", 3, 0, 0.65789473f},
    {"lightbox_2A", 4, 2, 0.65789473f},
    {"lightbox_2D", 4, 2, 0.65789473f},
    {"lightbox_4A", 8, 6, 0.65789473f},
    {"lightbox_4C", 5, 0, 0.65789473f},
    {"lightbox_4D", 6, 6, 0.65789473f},
    {"lightbox_1E", 3, 0, 0.65789473f},
    {"lightbox_2F", 3, 0, 0.65789473f},
    {"active3d_1A_face", 1, 0, 0.75f},
    {"active3d_1B", 1, 0, 0.75f},
    {"active3d_2A", 2, 0, 0.75f},
    {"active3d_2B", 2, 0, 0.75f},
    {"active3d_2C", 2, 0, 0.75f},
    {"active3d_2D", 2, 0, 0.75f},
    {"active3d_3A", 3, 0, 0.75f},
    {"active3d_3B", 3, 0, 0.75f},
    {"active3d_3C", 3, 0, 1.3333334f},
    {"active3d_3D", 3, 0, 1.3333334f},
    {"active3d_3E", 3, 0, 0.75f},
    {"active3d_Intro", 14, 1, kActive3DIntro},
    {"active3d_End", 14, 0, kActive3DEnd},
    {"active3d_BG", 1, 0, 1},
    {"people_Intro", 10, 2, kPeopleTitle},
    {"people_2B", 2, 2, kPeoplePair, kPeoplePairSecond},
    {"people_2C", 2, 2, kPeoplePair, kPeoplePairSecond},
    {"people_3A", 3, 2, 1.3333334f},
    {"people_3B", 3, 2, 1.5f},
    {"people_3C", 3, 2, 1.25f},
    {"people_3D", 3, 2, 1.6912113f, 0.59129214f},
    {"people_3E", 3, 2, 1.6912113f, 0.59129214f},
    {"people_4A", 3, 3, 1.3333334f},
    {"people_4A02", 3, 3, 1.3333334f},
    {"people_4B", 4, 4, 1},
    {"people_End", 10, 2, kPeopleTitle},
    {"neon_intro", 0, 0, 1},
    {"neon_end", 0, 0, 1},
    {"neon_star", 0, 0, 1},
    {"neon_1A", 1, 0, 0.66714287f},
    {"neon_1B", 1, 0, 0.66714287f},
    {"neon_1C", 1, 0, 1},
    {"neon_2A", 2, 0, kNeon2A},
    {"neon_2B", 2, 0, kNeon2B},
    {"neon_2C", 2, 0, 1},
    {"neon_3A", 3, 0, 1},
    {"neon_3B", 3, 0, 1},
    {"neon_3C", 3, 0, 1},
    {"neon_4A", 4, 0, 0.6664063f},
    {"neon_4B", 4, 0, 1},
    {"grid_1A", 1, 2, kWide, kTall},
    {"grid_1B", 1, 2, kWide, kTall},
    {"grid_1C", 1, 2, kWide, kTall},
    {"grid_10E", 10, 2, kWide, kTall},
    {"grid_10E02", 10, 2, kWide, kTall},
    {"grid_8F", 8, 2, kGrid8, kGrid8Second},
    {"grid_8F02", 8, 2, kGrid8, kGrid8Second},
    {"grid_5G", 5, 2, kGrid5, kGrid5Second},
    {"grid_5G02", 5, 2, kGrid5, kGrid5Second},
    {"kenburns_Base", 1, 0, kWide, kTall},
    {"kenburns_Base", 1, 0, kWide, kTall},
}};

}  // namespace tessaro

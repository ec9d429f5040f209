#pragma once
// Score bands: more obstacles and a faster flight as the score grows.

namespace zorvel {

struct ObstacleBand {
    int count;           // obstacles on the next wall
    int countMax;        // equal to count, or one more when the band draws between the two
    float speed;         // horizontal speed of the flight after next
    const char* stage;   // speed stage announced to the duel opponent, or null
};

constexpr ObstacleBand obstacleBand(int score) {
    if (score <= 1) return {1, 1, 3.0f, nullptr};
    if (score <= 4) return {2, 2, 3.0f, nullptr};
    if (score <= 9) return {3, 3, 3.0f, nullptr};
    if (score <= 14) return {4, 4, 3.0f, nullptr};
    if (score <= 24) return {5, 6, 3.0f, nullptr};
    if (score <= 29) return {6, 6, 3.25f, "prviput"};
    if (score <= 49) return {7, 7, 3.5f, "drugiput"};
    if (score <= 74) return {8, 8, 3.75f, "treciput"};
    return {8, 8, 4.0f, "cetvrtiput"};
}

}  // namespace zorvel

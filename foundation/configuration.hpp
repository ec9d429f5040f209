#pragma once
// The game's configured values, kept in the configuration folder's
// configuration file (platform/services/configuration.hpp). Read them
// through app().configuration().get(config::storePageLink).

#include <array>

#include "platform/services/configuration.hpp"

namespace zorvel::config {

using platform::SettingKind;
using platform::Setting;

// Google's published test banner: real ads need the game's own unit id here.
inline constexpr Setting bannerAdUnitId{"bannerAdUnitId", "ca-app-pub-3940256099942544/6300978111", SettingKind::Id,
                                            "The banner ad-unit id."};
inline constexpr Setting leaderboardId{"leaderboardId", "zorvel_best_scores", SettingKind::Id,
                                           "The leaderboard the best scores are published to."};
inline constexpr Setting storePageLink{"storePageLink", "https://play.google.com/store/apps/details?id=com.zorvel.game",
                                           SettingKind::Link, "The game's store page, named in the share text."};
inline constexpr Setting privacyPolicyLink{"privacyPolicyLink", "https://zorvel.example.org/privacy", SettingKind::Link,
                                               "The privacy policy, opened from the main menu."};
inline constexpr Setting developerPageLink{"developerPageLink", "https://zorvel.example.org/games", SettingKind::Link,
                                               "The developer's page of more games, opened from the main menu."};

// An online board (zorvel-board) the best scores go to; empty keeps them on this computer only.
inline constexpr Setting boardUrl{"board_url", "", SettingKind::OptionalLink,
                                  "An online leaderboard (zorvel-board), e.g. http://127.0.0.1:8765; empty: this computer only."};
inline constexpr Setting boardName{"board_name", "", SettingKind::Text,
                                   "The name shown on the online board; empty: the account's user name."};

// Accessibility options, "on" or "off".
inline constexpr Setting reducedMotion{"reduced_motion", "off", SettingKind::Toggle,
                                       "on: themes change at once, no camera glides, no drifting bubbles drawn."};
inline constexpr Setting colourSafe{"colour_safe", "off", SettingKind::Toggle,
                                    "on: colours that stay apart for every kind of colour blindness."};
inline constexpr Setting largerText{"larger_text", "off", SettingKind::Toggle,
                                    "on: every text a quarter larger, each shrunk back where it would not fit."};

inline constexpr std::array all{bannerAdUnitId, leaderboardId, storePageLink, privacyPolicyLink, developerPageLink,
                                boardUrl, boardName, reducedMotion, colourSafe, largerText};

// The file's name in the configuration folder ($XDG_CONFIG_HOME/zorvel, or --data-dir).
inline constexpr const char* fileName = "zorvel.conf";

}  // namespace zorvel::config

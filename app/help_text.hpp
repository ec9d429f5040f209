/*
 * Holds the command-line help as one compile-time string: the usage, the options, the window's
 * keys, the script commands and the exit statuses. Nothing here parses an option or runs a
 * command, so editing the text changes no behaviour, and a change to an option, a default or a
 * command has to be carried over by hand. Object names in the text, such as NastaviDugme and
 * Komunikacija, are the ones a script has to type, so they must follow the game's own names. Being
 * an inline constant, it can be included from several sources without clashing definitions.
 */
#pragma once
// What `zorvel --help` prints; the manual page is made from the same text.

#include "app/identity.hpp"

namespace app {

// A raw string literal: line breaks, quotes and backslashes are kept exactly as typed, with no
// escapes. It ends at the first closing parenthesis followed directly by a double quote, so the
// text must not contain that pair. The text starts right after the opening parenthesis, which
// avoids a blank first line, and its last line break is part of the output. Columns are lined up
// with spaces, so a longer option name means realigning by hand. A bare value in parentheses is a
// default: `--fps N` with (60) runs 60 frames a second when the option is left out.
inline constexpr const char* kHelpText = R"(Zorvel: a one-touch arcade game. A fish flies between two walls; every tap
pushes it up, every wall touch scores, spikes end the round.

usage: zorvel [OPTION]...
       zorvel simulate [OPTION]...   seeded rounds or duels summed up (see zorvel
                                     simulate --help; --duels N --opponent pilot
                                     sets two pilots against each other)

options:
  --headless          no window and no sound: fixed-rate frames, deterministic;
                      without a script, the built-in pilot starts a round
                      from the menu, flies it and sums it up
  --script FILE|-     plays the commands of FILE (or standard input) in the
                      window, or headless with --headless
  --seed N            the random seed (scripts and headless runs default to 1)
  --fps N             frames a second of a headless run, 1 to 1000 (60)
  --screen WxH        the window or headless screen size in pixels (540x960)
  --data-dir DIR      keeps the settings, log, configuration and cache in DIR
                      (default: the settings and log in $XDG_DATA_HOME/zorvel,
                      the configuration in $XDG_CONFIG_HOME/zorvel, the cache
                      in $XDG_CACHE_HOME/zorvel)
  --host KIND         what plays the phone's host activity: desktop, test or
                      none (a window uses desktop, a headless run none)
  --autopilot         in a window, the built-in pilot flies each round the
                      player starts; a tap during a flight takes over
  --record FILE       writes the run's input, frame by frame, to FILE
  --record-round FILE writes the last round's recording to FILE: from the
                      load of the main scene before its Start, as a board
                      server checks it
  --replay FILE       plays a recording back (headless with --headless) and
                      says whether every frame came out the same
  --monkey FRAMES     random taps, keys and host callbacks for FRAMES frames,
                      headless, on a data folder of its own
  --help, -h          this text
  --version           the version

keys in the window:
  Space               flaps (in a duel, A and L flap the two fish)
  P                   pauses a round or a duel game and resumes it, as a
                      pad's Start does
  Escape              the back key

script commands (one a line, # starts a comment):
  frames N                  runs N frames
  wait S                    runs frames for S seconds of game time
  until NAME [S]            runs frames until object NAME shows (at most S s, 30)
  press X Y | release X Y | tap X Y
                            the pointer at window pixel X, Y (y from the top)
  click NAME                presses and releases on a shown object's collider
  touch ID PHASE X Y        one finger: began, moved, stationary, ended, cancelled
  key NAME                  a key in the next frame, as in the window (Escape is
                            the back key, Space flaps)
  pad N BUTTON              pad N's button (a, b, start, back, dpup, ...) in the next frame
  send OBJECT MESSAGE [ARG] a message by name; ARG an int, a float or "text"
  host METHOD "ARG"         a host callback to "Komunikacija"
  set int KEY N | set text KEY "T"
                            writes the settings store
  flag Class.field VALUE    sets a process-wide flag
  relaunch                  quits and starts again on the same data folder
  focus                     one JSON line: the shown screen, its focus order, the focused button
  dump | tagged TAG | inspect NAME
                            one JSON line: the state, tagged objects, one object
  screenshot FILE           writes the next drawn frame as PNG, drawn before
                            any later line acts on the game
  resize W H                the screen becomes W x H pixels (1 to 4096), as a
                            window dragged to that size
  quit                      ends the run

A launch shows the loading screen: `until NastaviDugme` and
`click NastaviDugme` pass it, then the main menu's Start begins a round.
Exit status: 0 done, 1 a failure (no window, a click that cannot land),
2 a malformed option or script line.
)";

}  // namespace app

/*
 * Turns the text of an automation script into checked lines, then runs them against a
 * frame-stepping context. The constructor fills two tables, one of command words and one of `set`
 * names, where a command pairs a check used while parsing with an action used later. Parse applies
 * the checks and links the block lines before anything runs, so the actions unwrap their numbers
 * without testing them again. Run steps an index through the lines, loops the blocks itself and
 * hands other words to the table. A word or setting must therefore be registered before the script
 * that uses it is parsed.
 */
#include "platform/runtime/script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/app/application.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/runtime/layout_check.h"

namespace engine {
namespace {

// Follows the convention of the checks here: a returned text is the error, nothing means the line
// is fine. The count must match exactly, so a check that calls this first can index `args` up to
// `n` afterwards.
std::optional<std::string> NeedArgs(const ScriptLine& l, std::size_t n) {
    if (l.args.size() != n)
        return "'" + l.command + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return std::nullopt;
}

// `n` screen coordinates in pixels.
std::optional<std::string> NeedPixels(const ScriptLine& l, std::size_t n) {
    if (auto e = NeedArgs(l, n)) return e;
    // Two tests, so that a word such as `left` and a number such as 200000 get different messages.
    // Fractions and negative values pass, and both limits are themselves allowed.
    for (auto& a : l.args) {
        if (!ParseNumber(a)) return "'" + a + "' is not a number";
        if (!ParseNumberIn(a, -kMaxScriptPixels, kMaxScriptPixels))
            return "'" + a + "' is off any screen (pixels from -100000 to 100000)";
    }
    return std::nullopt;
}

// A JSON pointer whose array indices all fit in memory sizes: the dump's reader would throw on
// a larger one instead of saying there is no such value.
std::optional<std::string> NeedPointer(const std::string& text) {
    std::optional<nlohmann::json::json_pointer> ptr;
    // The pointer's constructor throws on bad syntax, such as a text that does not start with '/'.
    // Catching it here makes that a parse error with a line number.
    try {
        ptr.emplace(text);
    } catch (const std::exception&) {
        return "'" + text + "' is not a JSON pointer";
    }
    // Walks a copy from the last token to the first. Tokens that are not purely digits are object
    // keys and pass; a digit token may turn out to be a key or an index, which only the dump can
    // tell, so it is held to the index limit either way.
    for (nlohmann::json::json_pointer p = *ptr; !p.empty(); p.pop_back()) {
        const std::string& token = p.back();
        if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos) continue;
        // strtoull sets errno on overflow but leaves it alone on success, so an old ERANGE would
        // otherwise reject a good index.
        errno = 0;
        unsigned long long index = std::strtoull(token.c_str(), nullptr, 10);
        if (errno == ERANGE || index >= std::numeric_limits<std::size_t>::max())
            return "'" + text + "': array index " + token + " is out of range";
    }
    return std::nullopt;
}

// The single-letter case takes lower-case letters only, so `A` and `1` are refused. The accepted
// names are spelled out again in NeedKey's message; a change here has to be made there too.
bool IsKeyName(const std::string& n) {
    for (const char* named : {"escape", "space", "return", "left", "right", "up", "f11", "alt"})
        if (n == named) return true;
    return n.size() == 1 && n[0] >= 'a' && n[0] <= 'z';
}

std::optional<std::string> NeedKey(const ScriptLine& l) {
    if (auto e = NeedArgs(l, 1)) return e;
    if (!IsKeyName(l.args[0]))
        return "unknown key '" + l.args[0] +
               "' (escape, space, return, left, right, up, f11, alt, a-z)";
    return std::nullopt;
}

// Asks about quitting before each step, so a long wait ends at the first frame that requests it
// instead of running out its count. Zero steps nothing.
void Frames(ScriptContext& ctx, long long n) {
    for (long long i = 0; i < n && !Application::quitRequested(); ++i) ctx.StepFrame();
}

// Nothing means neither form matched. The match is exact, so `True` and `yes` are refused.
std::optional<bool> ParseBool(const std::string& v) {
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return std::nullopt;
}

}  // namespace

// Comparing `end` with the end of the text refuses trailing characters, as in `12px`, and the
// finite test refuses `inf`, `nan` and overflowing input such as `1e999`, which strtod turns into
// infinity.
std::optional<double> ParseNumber(const std::string& t) {
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Base 10 is fixed, so `010` is ten, not an octal eight. `1.5` and `1e3` are refused because
// reading stops before the end of the text. errno is cleared first since strtoll reports overflow
// only by setting it.
std::optional<long long> ParseInteger(const std::string& t) {
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (end != t.c_str() + t.size() || errno == ERANGE) return std::nullopt;
    return v;
}

std::optional<double> ParseNumberIn(const std::string& t, double low, double high) {
    auto v = ParseNumber(t);
    if (!v || *v < low || *v > high) return std::nullopt;
    return v;
}

// Nothing stands for both a malformed text and one out of range, so a caller that needs separate
// messages has to call ParseInteger first. Both limits are inclusive.
std::optional<long long> ParseIntegerIn(const std::string& t, long long low, long long high) {
    auto v = ParseInteger(t);
    if (!v || *v < low || *v > high) return std::nullopt;
    return v;
}

// Registers the built-in words. An action may dereference ParseNumber, ParseInteger or ParseBool
// directly only because its check accepted the same text with the same parser; loosening a check
// means revisiting its action.
ScriptCommands::ScriptCommands() {
    auto none = [](const ScriptLine& l) { return NeedArgs(l, 0); };
    Register("frames", {[](const ScriptLine& l) -> std::optional<std::string> {
                            if (auto e = NeedArgs(l, 1)) return e;
                            if (!ParseIntegerIn(l.args[0], 0, kMaxScriptFrames))
                                return "'frames' takes a whole number from 0 to 5184000 (24 "
                                       "hours)";
                            return std::nullopt;
                        },
                        [](const ScriptLine& l, ScriptContext& c) {
                            Frames(c, *ParseInteger(l.args[0]));
                            return ScriptFlow::Continue;
                        }});
    Register("seconds", {[](const ScriptLine& l) -> std::optional<std::string> {
                             if (auto e = NeedArgs(l, 1)) return e;
                             // The limit is the frame limit in seconds, 5184000 / 60 = 86400, so
                             // the conversion below cannot ask for more frames than `frames` may.
                             if (!ParseNumberIn(l.args[0], 0.0, double(kMaxScriptFrames) / 60.0))
                                 return "'seconds' takes a number from 0 to 86400 (24 hours)";
                             return std::nullopt;
                         },
                         [](const ScriptLine& l, ScriptContext& c) {
                             // For example 0.01 gives 0.6 and so one frame, 0.5 gives 30, and 0
                             // gives a value just under zero that rounds up to 0 frames.
                             double s = *ParseNumber(l.args[0]);
                             // Rounded up to whole frames; a tiny tolerance keeps 1.0 at 60.
                             Frames(c, (long long)std::ceil(s * 60.0 - 1e-6));
                             return ScriptFlow::Continue;
                         }});
    // `down`, `move`, `up`, `keydown`, `keyup` and `type` only feed input and step no frame. The
    // script needs a later command that steps, such as `frames 1`, before the world runs with it.
    Register("down", {[](const ScriptLine& l) { return NeedPixels(l, 2); },
                      [](const ScriptLine& l, ScriptContext&) {
                          Input::FeedPointerDown(
                              {float(*ParseNumber(l.args[0])), float(*ParseNumber(l.args[1]))});
                          return ScriptFlow::Continue;
                      }});
    Register("move", {[](const ScriptLine& l) { return NeedPixels(l, 2); },
                      [](const ScriptLine& l, ScriptContext&) {
                          Input::FeedPointerMove(
                              {float(*ParseNumber(l.args[0])), float(*ParseNumber(l.args[1]))});
                          return ScriptFlow::Continue;
                      }});
    Register("up", {none, [](const ScriptLine&, ScriptContext&) {
                        // `up` takes no coordinates and releases at the pointer's current
                        // position, so a drag is `down`, `move`, `up` with frames stepped in
                        // between.
                        Input::FeedPointerUp(Input::mousePosition());
                        return ScriptFlow::Continue;
                    }});
    Register("tap", {[](const ScriptLine& l) { return NeedPixels(l, 2); },
                     [](const ScriptLine& l, ScriptContext& c) {
                         Vec2 p{float(*ParseNumber(l.args[0])), float(*ParseNumber(l.args[1]))};
                         // Press and release get a frame each, so the world steps once with the
                         // pointer down and once after it is up. A `tap` therefore costs two
                         // frames, which matters when a script counts them; `key` and `click`
                         // follow the same pattern.
                         Input::FeedPointerDown(p);
                         c.StepFrame();
                         Input::FeedPointerUp(p);
                         c.StepFrame();
                         return ScriptFlow::Continue;
                     }});
    Register("keydown", {NeedKey, [](const ScriptLine& l, ScriptContext&) {
                             Input::FeedKeyDown(l.args[0]);
                             return ScriptFlow::Continue;
                         }});
    Register("keyup", {NeedKey, [](const ScriptLine& l, ScriptContext&) {
                           Input::FeedKeyUp(l.args[0]);
                           return ScriptFlow::Continue;
                       }});
    Register("key", {NeedKey, [](const ScriptLine& l, ScriptContext& c) {
                         Input::FeedKeyDown(l.args[0]);
                         c.StepFrame();
                         Input::FeedKeyUp(l.args[0]);
                         c.StepFrame();
                         return ScriptFlow::Continue;
                     }});
    Register("click", {[](const ScriptLine& l) -> std::optional<std::string> {
                           // Uses `rest` rather than `args` because object names may contain
                           // spaces. Whether the object exists is not checked here: it depends on
                           // the scene at the moment the line runs.
                           if (l.rest.empty()) return "'click' takes an object name";
                           return std::nullopt;
                       },
                       [](const ScriptLine& l, ScriptContext& c) {
                           // Located on each run, so inside a `repeat` the click follows an object
                           // that has moved. A name not found is a script error, exit code 2, not
                           // a failed expectation.
                           auto at = c.LocateClickable(l.rest);
                           if (!at) {
                               c.message =
                                   "no active UI element or collider button named '" + l.rest + "'";
                               return ScriptFlow::Error;
                           }
                           Vec2 p{at->first, at->second};
                           Input::FeedPointerDown(p);
                           c.StepFrame();
                           Input::FeedPointerUp(p);
                           c.StepFrame();
                           return ScriptFlow::Continue;
                       }});
    // Accepts anything, including no text at all. Parse leaves the text of this command uncut, so
    // ` #` and trailing spaces are typed too, while blanks between the word and the text are
    // dropped.
    Register("type", {[](const ScriptLine&) { return std::optional<std::string>(); },
                      [](const ScriptLine& l, ScriptContext&) {
                          Input::FeedText(l.rest);
                          return ScriptFlow::Continue;
                      }});
    Register("screenshot", {[](const ScriptLine& l) -> std::optional<std::string> {
                                if (l.args.empty() || l.args.size() > 2)
                                    return "'screenshot' takes a file name and an optional width";
                                const std::string& f = l.args[0];
                                // The length test demands at least one character before the
                                // extension, so `a.png` passes and `.png` does not. It also keeps
                                // the subtraction from wrapping on short names. The match is
                                // case-sensitive.
                                if (f.size() < 5 || f.substr(f.size() - 4) != ".png")
                                    return "'screenshot' takes a file name ending in .png";
                                if (l.args.size() == 2) {
                                    auto w = ParseInteger(l.args[1]);
                                    if (!w || *w < 16 || *w > 8192)
                                        return "the screenshot width is a whole number, 16 to 8192";
                                }
                                return std::nullopt;
                            },
                            [](const ScriptLine& l, ScriptContext& c) {
                                // Zero stands for no width given; the check keeps a given width at
                                // 16 or more, so the two cannot be confused.
                                int width = l.args.size() == 2 ? int(*ParseInteger(l.args[1])) : 0;
                                if (!c.Screenshot(l.args[0], width)) {
                                    c.message = "could not write screenshot '" + l.args[0] + "'";
                                    return ScriptFlow::Error;
                                }
                                return ScriptFlow::Continue;
                            }});
    Register("dump", {[](const ScriptLine& l) -> std::optional<std::string> {
                          if (l.args.size() > 1) return "'dump' takes at most one file name";
                          return std::nullopt;
                      },
                      [](const ScriptLine& l, ScriptContext& c) {
                          std::string text = c.Dump().dump(2);
                          if (l.args.empty()) {
                              std::cout << text << "\n" << std::flush;
                              return ScriptFlow::Continue;
                          }
                          // Truncates an existing file. If opening fails, the write fails as well,
                          // so the one test after it also covers a path that cannot be opened.
                          std::ofstream out(l.args[0], std::ios::binary | std::ios::trunc);
                          out << text << "\n";
                          if (!out) {
                              c.message = "could not write dump '" + l.args[0] + "'";
                              return ScriptFlow::Error;
                          }
                          return ScriptFlow::Continue;
                      }});
    Register("expect",
             {[](const ScriptLine& l) -> std::optional<std::string> {
                  if (l.args.size() < 2) return "'expect' takes a JSON pointer and a JSON value";
                  if (auto e = NeedPointer(l.args[0])) return e;
                  // Takes the value from `rest` so that spaces inside a JSON string survive, which
                  // joining `args` would lose. `args[0]` is the first word of `rest`, so it is
                  // found at position 0: `/a/b "x  y"` leaves ` "x  y"`, and JSON permits the
                  // leading blank.
                  std::string value = l.rest.substr(l.rest.find(l.args[0]) + l.args[0].size());
                  if (!nlohmann::json::accept(value)) return "'" + value + "' is not a JSON value";
                  return std::nullopt;
              },
              [](const ScriptLine& l, ScriptContext& c) {
                  std::string value = l.rest.substr(l.rest.find(l.args[0]) + l.args[0].size());
                  nlohmann::json want = nlohmann::json::parse(value);
                  nlohmann::json dump = c.Dump();
                  nlohmann::json::json_pointer ptr(l.args[0]);
                  // Tested before `at`, which would throw on a missing value. Run would report
                  // that as a script error with code 2, where an unmet expectation has to give
                  // code 1.
                  if (!dump.contains(ptr)) {
                      c.message = "expect " + l.args[0] + ": no such value in the dump (wanted " +
                                  want.dump() + ")";
                      return ScriptFlow::Fail;
                  }
                  const nlohmann::json& got = dump.at(ptr);
                  // Numbers compare by value across JSON's number types, so 1 equals 1.0.
                  // Fractions must match exactly; `expectnear` is there for computed ones.
                  if (got != want) {
                      c.message =
                          "expect " + l.args[0] + ": got " + got.dump() + ", wanted " + want.dump();
                      return ScriptFlow::Fail;
                  }
                  return ScriptFlow::Continue;
              }});
    Register("expectnear",
             {[](const ScriptLine& l) -> std::optional<std::string> {
                  if (auto e = NeedArgs(l, 3)) return e;
                  if (auto e = NeedPointer(l.args[0])) return e;
                  for (std::size_t i = 1; i < 3; ++i)
                      if (!ParseNumber(l.args[i])) return "'" + l.args[i] + "' is not a number";
                  if (*ParseNumber(l.args[2]) < 0) return "the tolerance must be >= 0";
                  return std::nullopt;
              },
              [](const ScriptLine& l, ScriptContext& c) {
                  double want = *ParseNumber(l.args[1]), tolerance = *ParseNumber(l.args[2]);
                  nlohmann::json dump = c.Dump();
                  nlohmann::json::json_pointer ptr(l.args[0]);
                  // A boolean, a string or null at the pointer fails here in the same way as a
                  // missing value, before `get` could throw on it.
                  if (!dump.contains(ptr) || !dump.at(ptr).is_number()) {
                      c.message = "expectnear " + l.args[0] + ": no number there in the dump";
                      return ScriptFlow::Fail;
                  }
                  double got = dump.at(ptr).get<double>();
                  // The tolerance is inclusive: wanting 10 within 0.5 accepts 10.5. A tolerance of
                  // 0 demands equality.
                  if (std::fabs(got - want) > tolerance) {
                      c.message = "expectnear " + l.args[0] + ": got " + std::to_string(got) +
                                  ", wanted " + l.args[1] + " within " + l.args[2];
                      return ScriptFlow::Fail;
                  }
                  return ScriptFlow::Continue;
              }});
    // Both functions keep `this` and look the name up in the object constructed here. The action
    // needs no null test because the check found the name and nothing removes settings from the
    // table.
    Register("set", {[this](const ScriptLine& l) -> std::optional<std::string> {
                         if (auto e = NeedArgs(l, 2)) return e;
                         const ScriptSetting* s = FindSetting(l.args[0]);
                         if (!s) return "unknown setting '" + l.args[0] + "'";
                         // A setting without a check accepts any single word as its value.
                         return s->validate ? s->validate(l.args[1]) : std::nullopt;
                     },
                     [this](const ScriptLine& l, ScriptContext&) {
                         // The name is passed in full, so a handler registered for a prefix can
                         // tell which setting is meant.
                         FindSetting(l.args[0])->apply(l.args[0], l.args[1]);
                         return ScriptFlow::Continue;
                     }});
    Register(
        "expectlayout",
        {none, [](const ScriptLine&, ScriptContext& c) {
             World* w = World::Current();
             // With no current world there is nothing to lay out, and the expectation passes.
             if (!w) return ScriptFlow::Continue;
             auto problems = LayoutProblems(*w, {float(Screen::width()), float(Screen::height())});
             if (problems.empty()) return ScriptFlow::Continue;
             c.message = "expectlayout in '" + w->activeSceneName() + "':";
             for (const std::string& p : problems) c.message += "\n  " + p;
             return ScriptFlow::Fail;
         }});
    Register("quit", {none, [](const ScriptLine&, ScriptContext&) { return ScriptFlow::Quit; }});
    // Blocks: Parse pairs each `repeat` with its `end`, Run loops between them.
    auto block = [](const ScriptLine&, ScriptContext&) { return ScriptFlow::Continue; };
    // The check bounds only the count. Run treats `repeat` and `end` itself and never calls their
    // actions; they are registered so that Parse knows the words and checks their arguments.
    Register("repeat", {[](const ScriptLine& l) -> std::optional<std::string> {
                            if (auto e = NeedArgs(l, 1)) return e;
                            auto n = ParseInteger(l.args[0]);
                            if (!n || *n < 0 || *n > kMaxRepeat)
                                return "'repeat' takes a whole number from 0 to " +
                                       std::to_string(kMaxRepeat);
                            return std::nullopt;
                        },
                        block});
    Register("end", {none, block});

    auto boolSetting = [](const std::string& v) -> std::optional<std::string> {
        if (!ParseBool(v)) return "'" + v + "' is not true or false";
        return std::nullopt;
    };
    RegisterSetting("reachable", {boolSetting, [](const std::string&, const std::string& v) {
                                      Application::SetReachabilityOverride(*ParseBool(v) ? 1 : 0);
                                  }});
    RegisterSetting("platform",
                    {[](const std::string& v) -> std::optional<std::string> {
                         if (v == "android" || v == "ios" || v == "editor" || v == "desktop")
                             return std::nullopt;
                         return "platform is android, ios, editor or desktop";
                     },
                     [](const std::string&, const std::string& v) {
                         // The last branch can only mean `desktop`, since the check let no fifth
                         // name through. A new platform needs an entry in both places, or it would
                         // silently become Desktop.
                         Application::SetPlatform(v == "android"  ? RuntimePlatform::Android
                                                  : v == "ios"    ? RuntimePlatform::IPhonePlayer
                                                  : v == "editor" ? RuntimePlatform::WindowsEditor
                                                                  : RuntimePlatform::Desktop);
                     }});
    RegisterSetting("focus", {boolSetting, [](const std::string&, const std::string& v) {
                                  bool f = *ParseBool(v);
                                  // Setting the focus to what it already is does nothing, so the
                                  // world is notified only of real changes. The application's
                                  // state is set first, so code that the notification reaches
                                  // reads the new value.
                                  if (f == Application::focused()) return;
                                  Application::SetFocused(f);
                                  if (World* w = World::Current()) w->NotifyFocus(f);
                              }});
}

// Registering a word again replaces the earlier command, built-in ones included.
void ScriptCommands::Register(const std::string& name, ScriptCommand command) {
    commands_[name] = std::move(command);
}

void ScriptCommands::RegisterSetting(const std::string& name, ScriptSetting setting) {
    settings_[name] = std::move(setting);
}

// An exact name wins over a prefix. Among prefixes the map's order decides, and a shorter one
// sorts first: with `a.` and `a.b.` registered, `a.b.c` goes to `a.`. The returned pointer stays
// valid when further names are registered, since map entries do not move.
const ScriptSetting* ScriptCommands::FindSetting(const std::string& name) const {
    if (auto it = settings_.find(name); it != settings_.end()) return &it->second;
    for (auto& [key, s] : settings_)
        if (!key.empty() && key.back() == '.' && name.size() > key.size() &&
            name.compare(0, key.size(), key) == 0)
            return &s;
    return nullptr;
}

std::variant<std::vector<ScriptLine>, ScriptCommands::ParseError> ScriptCommands::Parse(
    const std::string& text) const {
    std::vector<ScriptLine> out;
    std::vector<std::size_t> open;  // the `repeat` lines not yet closed, innermost last
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so reported numbers match the script as seen in an
        // editor.
        ++number;
        // getline removes only the line feed; without this, a file with Windows line ends would
        // leave a carriage return on the last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // '#' starts a comment, except inside the text of `type`.
        std::size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        std::string body = raw.substr(first);
        if (body[0] == '#') continue;
        ScriptLine l;
        l.number = number;
        std::size_t sp = body.find_first_of(" \t");
        l.command = body.substr(0, sp);
        if (sp != std::string::npos)
            l.rest = body.substr(body.find_first_not_of(" \t", sp) == std::string::npos
                                     ? body.size()
                                     : body.find_first_not_of(" \t", sp));
        if (l.command != "type") {
            // The '#' needs a space before it, so a name such as `a#b` stays whole. `frames 5  #
            // wait` is cut to `5` and a space, which the loop below trims, so `rest` can be used
            // as a name directly.
            if (auto hash = l.rest.find(" #"); hash != std::string::npos)
                l.rest = l.rest.substr(0, hash);
            while (!l.rest.empty() && (l.rest.back() == ' ' || l.rest.back() == '\t'))
                l.rest.pop_back();
        }
        std::istringstream words(l.rest);
        for (std::string w; words >> w;) l.args.push_back(w);
        auto it = commands_.find(l.command);
        if (it == commands_.end()) return ParseError{number, "unknown command '" + l.command + "'"};
        if (it->second.validate)
            if (auto err = it->second.validate(l)) return ParseError{number, *err};
        // The line is not stored yet, so `out.size()` is the index it is about to get.
        if (l.command == "repeat") open.push_back(out.size());
        if (l.command == "end") {
            if (open.empty()) return ParseError{number, "'end' without a 'repeat'"};
            // Links both ways. For `repeat 3`, `key a`, `end` at indices 0, 1 and 2, `end` gets
            // partner 0 and `repeat` gets partner 2. Taking the last open entry is what makes
            // nested blocks pair from the inside out.
            l.partner = open.back();
            out[open.back()].partner = out.size();
            open.pop_back();
        }
        out.push_back(std::move(l));
    }
    // With several blocks left open, the innermost is the one reported.
    if (!open.empty()) return ParseError{out[open.back()].number, "'repeat' without an 'end'"};
    return out;
}

// Expects lines as Parse returned them: counts already checked and partners pointing into this
// same vector. Removing or inserting lines afterwards would break the jumps.
int ScriptCommands::Run(const std::vector<ScriptLine>& lines, ScriptContext& ctx) const {
    // Runs left of each open `repeat` block, innermost last.
    std::vector<long long> left;
    for (std::size_t pc = 0; pc < lines.size(); ++pc) {
        const ScriptLine& l = lines[pc];
        // Checked before each line, so a quit requested while a command was stepping frames ends
        // the script with code 0 at the next one.
        if (Application::quitRequested()) return 0;
        if (l.command == "repeat") {
            long long n = *ParseInteger(l.args[0]);
            if (n == 0) {
                // Lands on `end`, and the loop's increment then moves past it. `end` must not be
                // run here, because no count was pushed for it to lower.
                pc = l.partner;  // skip the block
            } else {
                left.push_back(n);
            }
            continue;
        }
        if (l.command == "end") {
            // For `repeat 3` the count goes 3, 2, 1, 0, jumping back twice. The jump targets
            // `repeat` but the increment skips it, so the count is not pushed again; an inner
            // `repeat` does run anew on each outer pass and starts with its full count.
            if (--left.back() > 0) {
                pc = l.partner;  // back to the line after `repeat`
            } else {
                left.pop_back();
            }
            continue;
        }
        // Cleared so that a failure without a text of its own cannot print one left by an earlier
        // command.
        ctx.message.clear();
        // Called before the command acts, and again on each pass through a block. `repeat` and
        // `end` never reach it, so a listener sees the commands already unrolled.
        if (onRun) onRun(l);
        ScriptFlow flow;
        // A command that throws is a script error on its line, never an abort.
        try {
            flow = commands_.at(l.command).run(l, ctx);
        } catch (const std::exception& e) {
            ctx.message = "'" + l.command + "' failed: " + e.what();
            flow = ScriptFlow::Error;
        }
        switch (flow) {
            case ScriptFlow::Continue:
                break;
            case ScriptFlow::Quit:
                return 0;
            case ScriptFlow::Fail:
                std::fprintf(stderr, "script line %d: %s\n", l.number, ctx.message.c_str());
                return 1;
            case ScriptFlow::Error:
                std::fprintf(stderr, "script line %d: %s\n", l.number, ctx.message.c_str());
                return 2;
        }
    }
    return 0;
}

}  // namespace engine

/*
 * Carries calls from the game to a Java activity and callbacks from Java to the game. Outgoing,
 * handle() finds the method by name, calls it with a one-element string array and turns Java
 * failures into HostCallError. Incoming, sendToGame() copies the strings into a process-wide queue
 * under a mutex, and frame() later empties it, passing callbacks on or logging why they were
 * refused. registerNatives() has to bind sendToGame() to a Java class before callbacks can arrive
 * this way.
 */
#include "platform/jni/jni_host.hpp"

#include <deque>
#include <mutex>

#include "platform/engine/engine.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/host_callbacks.hpp"

namespace platform::jni {

namespace {

// The native method has no receiver, so the queue is the process's.
struct Inbox {
    // Guards both the queue and the dropped count.
    std::mutex mutex;
    std::deque<QueuedCallback> queue;
    std::size_t dropped = 0;
};
Inbox& inbox() {
    static Inbox box;
    return box;
}

// A Java string as UTF-8, read without pinning; `why` says what is wrong with it.
std::string readString(JNIEnv* env, jstring s, std::size_t limit, std::string& why) {
    // `why` is written on failure and otherwise left alone, so the caller must clear it between
    // strings.
    if (!s) {
        why = "null";
        return {};
    }
    const jsize n = env->GetStringLength(s);
    if (n < 0 || static_cast<std::size_t>(n) > limit) {
        why = "longer than " + std::to_string(limit) + " characters";
        return {};
    }
    std::vector<jchar> units(static_cast<std::size_t>(n));
    // Copies UTF-16 units for toUtf8() to convert, because JNI's own UTF functions use modified
    // UTF-8, which differs for characters above U+FFFF and for NUL.
    env->GetStringRegion(s, 0, n, units.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        why = "unreadable";
        return {};
    }
    bool ok = true;
    std::string out = toUtf8(units.data(), units.size(), ok);
    if (!ok) why = "not well-formed text";
    return out;
}

// The pending Java exception, cleared, as one short line of text.
std::string takeException(JNIEnv* env) {
    jthrowable t = env->ExceptionOccurred();
    // Cleared before asking for the text, since most JNI calls are not allowed while an exception
    // is pending. The lookup and the call of toString can throw in turn, hence the repeated checks
    // below.
    env->ExceptionClear();
    if (!t) return "an unknown failure";
    std::string text = "a Java exception";
    jclass c = env->GetObjectClass(t);
    jmethodID toString = c ? env->GetMethodID(c, "toString", "()Ljava/lang/String;") : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        toString = nullptr;
    }
    jobject s = toString ? env->CallObjectMethod(t, toString) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        s = nullptr;
    }
    if (s) {
        std::string why;
        std::string line = readString(env, static_cast<jstring>(s), 400, why);
        // Badly formed text is still used, with its bad units replaced; text that is too long or
        // unreadable leaves the general wording.
        if (why.empty() || why == "not well-formed text") text = line;
    }
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    return text;  // the local references go with the caller's frame
}

// Pops the call's local frame however the call ends.
struct LocalFrame {
    JNIEnv* env;
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
};

void JNICALL sendToGame(JNIEnv* env, jclass, jstring object, jstring method, jstring arg) {
    QueuedCallback q;
    std::string why;
    q.callback.object = readString(env, object, kMaxName, why);
    // The first problem found is the one kept. The callback is queued all the same, so that
    // frame() can log the refusal.
    if (!why.empty()) q.refused = "its object is " + why;
    why.clear();
    q.callback.method = readString(env, method, kMaxName, why);
    if (!why.empty() && q.refused.empty()) q.refused = "its method is " + why;
    why.clear();
    q.callback.argument = readString(env, arg, HostCallbacks::kMaxArgument, why);
    if (!why.empty() && q.refused.empty()) q.refused = "its argument is " + why;

    Inbox& box = inbox();
    // Taken after the strings have been read, so the lock is not held during JNI calls.
    std::lock_guard lock(box.mutex);
    // When the queue is full the newest callback is the one dropped; frame() reports the count.
    if (box.queue.size() >= kMaxQueued) {
        ++box.dropped;
        return;
    }
    box.queue.push_back(std::move(q));
}

}  // namespace

std::string toUtf8(const jchar* s, std::size_t n, bool& ok) {
    ok = true;
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        char32_t cp = s[i];
        if (cp >= 0xd800 && cp <= 0xdbff && i + 1 < n && s[i + 1] >= 0xdc00 && s[i + 1] <= 0xdfff) {
            // Each half of the pair gives ten bits: d83d de00 becomes 0x10000 + 0xf400 + 0x200 =
            // 0x1f600.
            cp = 0x10000 + ((cp - 0xd800) << 10) + (char32_t(s[i + 1]) - 0xdc00);
            ++i;
        } else if (cp >= 0xd800 && cp <= 0xdfff) {
            // A surrogate without its partner becomes U+FFFD and the conversion goes on, so the
            // caller gets usable text along with ok = false.
            ok = false;
            cp = 0xfffd;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::u16string toUtf16(std::string_view s, bool& ok) {
    ok = isValidUtf8(s);
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four. A
        // continuation byte gives 0.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (!ok || n == 0 || i + n > s.size()) {
            // isValidUtf8 refused it: keep the ASCII, mark the rest.
            out += c < 0x80 ? char16_t(c) : u'\ufffd';
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        // Each further byte adds six bits: e2 82 ac gives 2, then 0x82, then 0x20ac.
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        if (cp >= 0x10000) {
            // The reverse of the joining in toUtf8(): 0x1f600 leaves 0xf600, which splits into
            // d83d and de00.
            cp -= 0x10000;
            out += char16_t(0xd800 + (cp >> 10));
            out += char16_t(0xdc00 + (cp & 0x3ff));
        } else {
            out += char16_t(cp);
        }
        i += n;
    }
    return out;
}

bool registerNatives(JNIEnv* env, jclass cls, const char* name) {
    const JNINativeMethod m{const_cast<char*>(name), const_cast<char*>(kCallbackSignature),
                            reinterpret_cast<void*>(&sendToGame)};
    if (env->RegisterNatives(cls, &m, 1) == 0) return true;
    // Leaves no exception pending, so the caller can go on using JNI after a false result.
    env->ExceptionClear();
    return false;
}

std::vector<QueuedCallback> takeQueuedCallbacks(std::size_t& dropped) {
    Inbox& box = inbox();
    std::lock_guard lock(box.mutex);
    // The count is reset under the same lock that empties the queue, so each drop is reported
    // once.
    dropped = std::exchange(box.dropped, 0);
    std::vector<QueuedCallback> out(std::make_move_iterator(box.queue.begin()), std::make_move_iterator(box.queue.end()));
    box.queue.clear();
    return out;
}

JniHost::JniHost(JavaVM* vm, ActivityLookup activity) : vm_(vm), activity_(std::move(activity)) {}

std::unique_ptr<JniHost> JniHost::forObject(JavaVM* vm, JNIEnv* env, jobject activity) {
    jobject global = env->NewGlobalRef(activity);
    // The global reference keeps the activity alive between calls. The lookup gives out a new
    // local reference each time, which handle()'s local frame releases.
    auto host = std::make_unique<JniHost>(vm, [global](JNIEnv* e) { return e->NewLocalRef(global); });
    host->global_ = global;
    return host;
}

JniHost::~JniHost() {
    JNIEnv* env = nullptr;
    if (global_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) env->DeleteGlobalRef(global_);
}

void JniHost::handle(const HostCall& call) {
    const std::string what = "host call \"" + call.method + "\"";
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        throw HostCallError(what + ": this thread is not attached to the Java VM");
    bool nameOk = !call.method.empty() && call.method.size() <= kMaxName;
    for (char c : call.method) nameOk = nameOk && c > 0x20 && c < 0x7f;  // JNI takes names as modified UTF-8
    if (!nameOk) throw HostCallError(what + ": not a method name");
    bool textOk = true;
    const std::u16string arg = toUtf16(call.argument, textOk);
    if (!textOk) throw HostCallError(what + ": its argument is not UTF-8 text");

    // activity, its class, the text, String's class, the array, and an exception with its class and text.
    if (env->PushLocalFrame(16) != 0) {
        env->ExceptionClear();
        throw HostCallError(what + ": out of local references");
    }
    // Made after the push has succeeded, so the pop matches it. It also runs when a throw below
    // leaves the method, by which time the message has been copied out of Java.
    LocalFrame frame{env};
    jobject activity = activity_ ? activity_(env) : nullptr;
    // Tested before the null check, because a lookup that threw may also have returned null and
    // its exception must be cleared.
    if (env->ExceptionCheck()) throw HostCallError(what + ": the activity lookup threw " + takeException(env));
    if (!activity) throw HostCallError(what + ": there is no activity");
    jclass cls = env->GetObjectClass(activity);
    jmethodID m = env->GetMethodID(cls, call.method.c_str(), kHostMethodSignature);
    if (!m) {
        // A failed GetMethodID leaves an exception pending; this call is for clearing it, and the
        // text is not used.
        takeException(env);
        throw HostCallError("the host activity has no method \"" + call.method + "(String[])\"");
    }
    jstring text = env->NewString(reinterpret_cast<const jchar*>(arg.data()), static_cast<jsize>(arg.size()));
    if (env->ExceptionCheck() || !text) throw HostCallError(what + ": " + takeException(env));
    jobjectArray args = env->NewObjectArray(1, env->GetObjectClass(text), text);
    if (env->ExceptionCheck() || !args) throw HostCallError(what + ": " + takeException(env));
    // A callback that Java sends from inside this call goes into the queue and waits for frame().
    env->CallVoidMethod(activity, m, args);
    if (env->ExceptionCheck()) throw HostCallError(what + " threw " + takeException(env));
}

void JniHost::frame(Engine& engine, InputFrame&, std::vector<HostCallback>& out) {
    std::size_t dropped = 0;
    // The queue belongs to the process, so with several hosts the first to run its frame takes
    // everything waiting.
    for (QueuedCallback& q : takeQueuedCallbacks(dropped)) {
        if (q.refused.empty()) {
            out.push_back(std::move(q.callback));
            continue;
        }
        const std::string& m = q.callback.method;
        // An empty or long method name is left out of the log line.
        const bool showName = !m.empty() && m.size() <= 64;
        engine.log().error((showName ? "host callback \"" + m + "\"" : std::string("a host callback")) + " refused: " + q.refused);
    }
    if (dropped > 0)
        engine.log().error(std::to_string(dropped) + " host callbacks dropped: more than " + std::to_string(kMaxQueued) +
                           " were waiting for the main loop");
}

}  // namespace platform::jni

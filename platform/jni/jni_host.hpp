#pragma once
// The phone's host activity reached through JNI. This is the bridge an
// Android app links with the game; the test against a real JVM drives the
// same code.
//
// - A host call runs on the main loop. It looks up the activity, calls its
//   method `void NAME(String[] args)` with one element, and releases every
//   local reference it made (one local frame per call), also when the call
//   fails. A missing method, a missing activity or a Java exception is
//   cleared and becomes HostCallError, which ends the calling step.
// - Callbacks come in on whatever Java thread the host likes, through one
//   static native method `NAME(String object, String method, String arg)`
//   (registerNatives). It only converts the three texts and queues them; it
//   never touches the game. The main loop takes the queue at its next frame
//   and hands the callbacks to the engine's callback gate, which refuses
//   objects and methods that are not host callbacks. Texts that are null,
//   too long or not well-formed UTF-16 are refused and logged at that frame.
//   At most kMaxQueued wait at once; more are dropped, counted and logged.
// - The main loop's thread must already be attached to the JVM (SDL's main
//   thread is on a phone; the thread that created the JVM is in a test).

#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/host_activity.hpp"

namespace platform::jni {

inline constexpr const char* kCallbackMethod = "sendToGame";
inline constexpr const char* kCallbackSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kHostMethodSignature = "([Ljava/lang/String;)V";
inline constexpr std::size_t kMaxQueued = 1024;
inline constexpr std::size_t kMaxName = 128;  // UTF-16 units of an object or method name

// Registers the callback method `static native void NAME(String, String, String)` of `cls`.
// False (with the JVM's exception cleared) when `cls` declares no such method.
bool registerNatives(JNIEnv* env, jclass cls, const char* name = kCallbackMethod);

// Returns a new local reference to the current activity, or null.
// On a phone: SDL_AndroidGetActivity().
using ActivityLookup = std::function<jobject(JNIEnv*)>;

class JniHost : public HostActivity {
public:
    JniHost(JavaVM* vm, ActivityLookup activity);
    // An activity object held in a global reference for the host's life.
    static std::unique_ptr<JniHost> forObject(JavaVM* vm, JNIEnv* env, jobject activity);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    void frame(Engine& engine, InputFrame& input, std::vector<HostCallback>& out) override;

protected:
    void handle(const HostCall& call) override;

private:
    JavaVM* vm_;
    ActivityLookup activity_;
    jobject global_ = nullptr;  // set by forObject
};

// Callbacks waiting for the main loop, oldest first: what the native method queued.
struct QueuedCallback {
    HostCallback callback;
    std::string refused;  // why the texts were refused; empty when they are fine
};
std::vector<QueuedCallback> takeQueuedCallbacks(std::size_t& dropped);

// Text conversions between the game's UTF-8 and Java's UTF-16. `ok` is false
// for ill-formed input (a lone surrogate, a broken UTF-8 sequence), whose bad
// units become U+FFFD.
std::string toUtf8(const jchar* s, std::size_t n, bool& ok);
std::u16string toUtf16(std::string_view s, bool& ok);

}  // namespace platform::jni

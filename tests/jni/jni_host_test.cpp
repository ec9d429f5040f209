// The phone's host bridge against a real Java VM: the game plays headless
// with the JNI host, calls the Java host class's methods and takes its
// callbacks, which arrive on a Java thread and reach the game only on the
// main loop, through the callback gate. The VM runs with -Xcheck:jni, which
// reports misuse and local references left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.hpp"
#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/jni/jni_host.hpp"
#include "platform/render/camera.hpp"
#include "services/komunikacija.hpp"
#include "services/shop_dijalog.hpp"

namespace {

using platform::jni::JniHost;
namespace names = zorvel::names;
namespace keys = zorvel::keys;

// Shared by all tests and set once by startJvm(). A JNIEnv is valid only on its own thread, so
// g_env may be used only on the thread that created the VM.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
jclass g_hostClass = nullptr;

// One VM per process: a JVM cannot be created again after it is destroyed,
// so it lives until the process ends.
void startJvm() {
    // Makes repeated calls harmless. If an earlier start stopped halfway, g_hostClass can still be
    // null, which SetUp() checks.
    if (g_vm) return;
    // The option below points into this string, so it has to live until the VM has been created.
    std::string classPath = std::string("-Djava.class.path=") + ZORVEL_JNI_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leaves SIGINT, SIGTERM and SIGQUIT to the process
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    // Must match the number of entries in options: a smaller number would silently leave out the
    // last ones.
    args.nOptions = 3;
    args.options = options;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
    jclass cls = g_env->FindClass("ZorvelTestHost");
    ASSERT_NE(cls, nullptr) << "the Java host class is not in " << ZORVEL_JNI_CLASSES;
    // FindClass() returns a local reference. The class is used by every later test, so it is kept
    // through a global one and the local one is dropped.
    g_hostClass = static_cast<jclass>(g_env->NewGlobalRef(cls));
    g_env->DeleteLocalRef(cls);
    // Binds the class's native methods to their C++ functions, which must be done before Java
    // calls one of them.
    ASSERT_TRUE(platform::jni::registerNatives(g_env, g_hostClass));
}

// Whatever the process writes to its standard output meanwhile (the JVM's
// -Xcheck:jni warnings go there).
class StdoutCapture {
public:
    // Redirects file descriptor 1 itself, because the VM's output does not have to go through this
    // program's streams. The flush first keeps text already buffered out of the capture. Output
    // stays redirected until finish(), which is to be called once.
    StdoutCapture() {
        std::fflush(stdout);
        std::string name = (std::filesystem::temp_directory_path() / "zorvel-jni-XXXXXX").string();
        // mkstemp() replaces the X characters in place, so name holds the real path only after
        // this call.
        file_ = mkstemp(name.data());
        path_ = name;
        saved_ = dup(1);
        dup2(file_, 1);
    }
    std::string finish() {
        // Text still in the buffer belongs to the capture, so it is flushed before descriptor 1
        // goes back to its old target.
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        close(file_);
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        std::remove(path_.c_str());
        return s.str();
    }

private:
    int file_ = -1, saved_ = -1;
    std::string path_;
};

// Each test gets a new Java host object, bridge and game session, while the VM and the host class
// are shared. Time passes only through frames(), so a test decides exactly when queued callbacks
// can reach the game.
class JniHostTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    static void SetUpTestSuite() { startJvm(); }

    void SetUp() override {
        // Stops here when startJvm() failed, since its own ASSERT ends only that function.
        ASSERT_NE(g_hostClass, nullptr);
        env = g_env;
        jobject local = env->NewObject(g_hostClass, env->GetMethodID(g_hostClass, "<init>", "()V"));
        ASSERT_FALSE(env->ExceptionCheck());
        // The object is used across many calls after this function, so it is held by a global
        // reference, which TearDown() releases.
        java = env->NewGlobalRef(local);
        env->DeleteLocalRef(local);
        host = JniHost::forObject(g_vm, env, java);
        std::size_t dropped = 0;
        // The queue is reached without a session or a host, so callbacks can outlast the test that
        // caused them. Taking them here throws them away; the dropped count is not looked at.
        platform::jni::takeQueuedCallbacks(dropped);  // nothing left over from another test
        app::SessionConfig c;
        c.echoLog = false;
        // The session gets a plain pointer and does not own the host, so the host has to outlive
        // it.
        c.host.activity = host.get();
        session = std::make_unique<app::GameSession>(c);
        // These frames already produce the start-up call to Java. Tests that compare the full list
        // of calls take it out with javaCalls() first.
        frames(2);
    }
    void TearDown() override {
        // The order matters: the session uses the host, and the host was made for the Java object,
        // so each goes before what it depends on.
        session.reset();
        host.reset();
        env->DeleteGlobalRef(java);
        EXPECT_FALSE(env->ExceptionCheck()) << "no Java exception is left pending";
    }

    platform::Engine& engine() { return session->engine(); }
    platform::SettingsStore& store() { return session->store(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(kFrame);
    }
    int coins() { return store().getInt(keys::pomoci); }
    zorvel::komunikacija& bridge() { return *engine().find(names::Komunikacija)->get<zorvel::komunikacija>(); }
    bool logHas(const std::string& part) {
        // Searches the recent lines for a part of the text and leaves them in place. A test that
        // repeats a check has to empty the log with takeRecent() first.
        for (auto& l : session->log().recent())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // --- the Java side ------------------------------------------------------
    void callJava(const char* method) {
        // Works only for Java methods that take nothing and return nothing, as the signature "()V"
        // is fixed.
        env->CallVoidMethod(java, env->GetMethodID(g_hostClass, method, "()V"));
        ASSERT_FALSE(env->ExceptionCheck()) << method;
    }
    // Waits for the Java host's answers to be sent; they reach the game at the next frame.
    void settle() { callJava("settle"); }
    std::vector<std::string> javaCalls() {
        // Everything local made up to PopLocalFrame() is released together, so this helper leaves
        // no references for the VM's checker to count. Taking the calls also empties the Java
        // list, so a second call in a row sees only newer ones.
        env->PushLocalFrame(4);
        auto arr = static_cast<jobjectArray>(
            env->CallObjectMethod(java, env->GetMethodID(g_hostClass, "takeCalls", "()[Ljava/lang/String;")));
        javaOk();
        std::vector<std::string> out;
        for (jsize i = 0; i < env->GetArrayLength(arr); ++i) {
            jobject s = env->GetObjectArrayElement(arr, i);
            javaOk();
            // text() releases each element at once, so a long list does not pile up references
            // beyond the 4 reserved.
            out.push_back(text(s));
        }
        env->PopLocalFrame(nullptr);
        return out;
    }
    std::string javaText(const char* method) {
        env->PushLocalFrame(2);
        jobject r = env->CallObjectMethod(java, env->GetMethodID(g_hostClass, method, "()Ljava/lang/String;"));
        javaOk();
        std::string s = text(r);
        env->PopLocalFrame(nullptr);
        return s;
    }
    // The checker wants every call that may throw followed by a look at the exception.
    void javaOk() { EXPECT_FALSE(env->ExceptionCheck()); }
    // Takes over the local reference and deletes it, so the caller must not use it afterwards. The
    // characters are copied before they are handed back to the VM.
    std::string text(jobject s) {
        const char* c = env->GetStringUTFChars(static_cast<jstring>(s), nullptr);
        std::string out(c);
        env->ReleaseStringUTFChars(static_cast<jstring>(s), c);
        env->DeleteLocalRef(s);
        return out;
    }
    // A callback sent from the Java host's thread; a null pointer is a Java null.
    void javaSends(const char16_t* object, const char16_t* method, const std::u16string* arg) {
        env->PushLocalFrame(4);
        // NewString() takes UTF-16 units and a length and does not check them, so broken text such
        // as a lone surrogate gets to Java as it is.
        auto str = [&](const char16_t* s, std::size_t n) {
            return s ? env->NewString(reinterpret_cast<const jchar*>(s), static_cast<jsize>(n)) : nullptr;
        };
        // The length of a null pointer cannot be measured, so it is asked for only when there is a
        // text.
        jstring o = str(object, object ? std::char_traits<char16_t>::length(object) : 0);
        jstring m = str(method, method ? std::char_traits<char16_t>::length(method) : 0);
        jstring a = arg ? str(arg->data(), arg->size()) : nullptr;
        javaOk();
        // Returns without waiting for the delivery. Follow it with settle() and a frame before
        // looking at the game.
        env->CallVoidMethod(java, env->GetMethodID(g_hostClass, "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"), o, m, a);
        javaOk();
        env->PopLocalFrame(nullptr);
    }

    JNIEnv* env = nullptr;
    jobject java = nullptr;
    std::unique_ptr<JniHost> host;
    std::unique_ptr<app::GameSession> session;
};

TEST_F(JniHostTest, StartCallArrivesInJavaFromTheMainLoop) {
    // Java records a call as the method name, a space and the argument.
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"PokrenutKorvo aaaa"}));
    EXPECT_EQ(javaText("threadOfLastCall"), "main");
    // 70 frames of 1/60 s are about 1.17 s, just past the second at which the banner is asked for.
    frames(70);  // the banner's request a second later needs nothing of the host
    EXPECT_TRUE(javaCalls().empty());
    EXPECT_TRUE(logHas("LoadRegularBanner"));
}

TEST_F(JniHostTest, InterstitialPassesTheThirtySecondRuleOnceThenIsShownAndClosed) {
    javaCalls();
    engine().send(engine().find(names::Komunikacija), "UpaliObicneReklame", {});
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"PrikaziReklame Default"}));
    settle();
    // After settle() the answers have been sent but no frame has run, so a change seen here would
    // mean the Java thread had reached into the game.
    EXPECT_FALSE(zorvel::flags::komunikacija::prikazanChartBoost) << "the answers wait for the main loop";
    frames(1);
    EXPECT_TRUE(zorvel::flags::komunikacija::prikazanChartBoost);
    EXPECT_TRUE(logHas("vremePrikazaReklame2: "));

    // Only one frame has passed since the report, far less than 30 seconds, so the request has to
    // be refused before it gets to Java.
    engine().send(engine().find(names::Komunikacija), "UpaliObicneReklame", {});
    EXPECT_TRUE(javaCalls().empty()) << "the host reported an interstitial just now";
    EXPECT_TRUE(logHas("Zabranjen poziv reklame 30 sek"));

    bridge().SkloniChartboost();  // the back key over the ad
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"SkloniChartboost aaaa"}));
    settle();
    frames(1);
    EXPECT_FALSE(zorvel::flags::komunikacija::prikazanChartBoost);
}

TEST_F(JniHostTest, WatchedVideoMutesTheGamePaysAHundredCoinsAndUnmutes) {
    // The sound is switched on first, so the mute and the later return to full volume can both be
    // seen.
    store().setText(keys::zvuk, keys::value::zvukUkljucen);
    engine().send(engine().find(names::Dijalozi), "KojiDijalog", 5);
    frames(1);
    const int before = coins();
    engine().find(names::ShopDijalog)->get<zorvel::ShopDijalog>()->PustiVideoReklame();
    // Only the last call is compared, since the start-up call is still in the list.
    EXPECT_EQ(javaCalls().back(), "PustiVideoReklame aaaa");
    settle();
    frames(1);
    EXPECT_EQ(engine().audio().masterVolume(), 0.0f) << "muted while the video plays";
    EXPECT_TRUE(zorvel::flags::komunikacija::prikazanChartBoost);
    EXPECT_EQ(coins(), before);

    // Playing the video to its end is a separate step on the Java side, so the muted state in
    // between could be checked above.
    callJava("watchToTheEnd");
    settle();
    EXPECT_EQ(coins(), before) << "paid on the main loop, not on the Java thread";
    frames(1);
    EXPECT_EQ(coins(), before + 100);
    EXPECT_EQ(engine().audio().masterVolume(), 1.0f);
    EXPECT_FALSE(zorvel::flags::komunikacija::prikazanChartBoost);
    EXPECT_TRUE(logHas(" Odgledan video rewarded video watched"));
}

TEST_F(JniHostTest, VkSharePaysForTheClickAndAgainForTheHostsReport) {
    engine().send(engine().find(names::Dijalozi), "KojiDijalog", 5);
    frames(1);
    auto& shop = *engine().find(names::ShopDijalog)->get<zorvel::ShopDijalog>();
    javaCalls();  // the start-up call
    // Read before the click, so that the two payments can be told apart: 100 when the button acts
    // and 100 more after the host's report.
    const int before = coins();
    platform::Obj button = engine().find("ShareVKDugme");
    ASSERT_TRUE(button);
    auto s = shop.kamera->worldToScreenPoint(button->transform().position());
    platform::InputFrame press;
    press.pointerPressed = true;
    // The camera gives y upward from the bottom edge, the pointer counts down from the top. On a
    // screen 800 high, y = 200 becomes 600.
    press.pointerPosition = platform::Vec2{s.x, static_cast<float>(engine().screen().height()) - s.y};
    // Press and release go into separate frames, as a real click does, and at the same position so
    // that both hit the button.
    engine().frame(kFrame, press);
    platform::InputFrame release;
    release.pointerReleased = true;
    release.pointerPosition = press.pointerPosition;
    engine().frame(kFrame, release);
    // The button acts 0.34 s after the release; stop at the frame that calls the host,
    // before the host's report (sent from its own thread) can reach a frame.
    std::vector<std::string> calls;
    // 0.34 s is about 21 frames. The limit of 60 only keeps the loop from running on when the call
    // never comes.
    for (int i = 0; i < 60 && calls.empty(); ++i) {
        frames(1);
        calls = javaCalls();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"SherujNaVK aaaa"}));
    EXPECT_EQ(coins(), before + 100);
    // The stored text tells the stages apart: "shareVK" after the click, "share" once the report
    // has been delivered.
    EXPECT_EQ(store().getText(keys::shareVK), "shareVK");
    settle();
    frames(1);
    EXPECT_EQ(coins(), before + 200);
    EXPECT_EQ(store().getText(keys::shareVK), "share");
}

TEST_F(JniHostTest, JavaExceptionIsClearedAndLoggedAndTheNextFrameRuns) {
    javaCalls();
    // Names the method whose next call throws in Java, which is the one the ad request uses.
    jstring failing = env->NewStringUTF("PrikaziReklame");
    env->CallVoidMethod(java, env->GetMethodID(g_hostClass, "failNext", "(Ljava/lang/String;)V"), failing);
    javaOk();
    env->DeleteLocalRef(failing);
    // As the game-over dialog's restart asks for the ad: one step, which the failure ends.
    EXPECT_FALSE(engine().guarded("restart", [&] { engine().send(engine().find(names::Komunikacija), "UpaliObicneReklame", {}); }));
    // A pending Java exception would make most further JNI calls invalid, so the bridge has to
    // clear it before it throws its own.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logHas("ERROR: restart ended: "));
    EXPECT_TRUE(logHas("java.lang.IllegalStateException: the ad network is not ready"));
    const auto frame = engine().time().frameCount();
    frames(1);
    EXPECT_EQ(engine().time().frameCount(), frame + 1);
    // Java noted the call before it threw, so it is in the list although it had no effect.
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"PrikaziReklame Default"}));
    settle();
    frames(1);
    EXPECT_FALSE(zorvel::flags::komunikacija::prikazanChartBoost) << "the thrown call showed nothing";

    // A method the activity lacks fails the same way, and the next call goes through.
    EXPECT_THROW(session->host().call(platform::HostMethod{"NemaTakveMetode"}, "aaaa"), platform::HostCallError);
    EXPECT_FALSE(env->ExceptionCheck());
    // A method that exists is called right after the failed lookup, to show that the bridge can
    // still be used.
    session->host().call(platform::HostMethod{"lajkovao"}, "aaaa");
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"lajkovao aaaa"}));
}

TEST_F(JniHostTest, CallbacksTheBridgeDoesNotAnswerAreDroppedAndLogged) {
    const int before = coins();
    // The lone surrogate is half of a UTF-16 pair and stands for no character. The last text is
    // too long by number of units alone, its content being plain.
    const std::u16string text = u"java", loneSurrogate = u"x\xd800y", tooLong(5000, u'a');
    struct Case {
        const char16_t* object;
        const char16_t* method;
        const std::u16string* arg;
        const char* logged;
    } cases[] = {
        {u"SveRibe", u"Krajigre", &text, "not a host callback"},
        {u"Komunikacija", u"UpaliIgru", &text, "not a host callback"},
        {u"Komunikacija", u"LoadScene", &text, "not a host callback"},
        {u"Komunikacija", u"OdgledaoVideoReklame", nullptr, "its argument is null"},
        {nullptr, u"OdgledaoVideoReklame", &text, "its object is null"},
        {u"Komunikacija", u"OdgledaoVideoReklame", &loneSurrogate, "its argument is not well-formed text"},
        {u"Komunikacija", u"OdgledaoVideoReklame", &tooLong, "its argument is longer than"},
    };
    for (const Case& c : cases) {
        // Empties the log, so a message from an earlier row cannot satisfy this one. Three rows
        // expect the same words.
        session->log().takeRecent();
        javaSends(c.object, c.method, c.arg);
        settle();
        frames(1);
        EXPECT_TRUE(logHas(c.logged)) << c.logged;
    }
    // Runs on for a while, so a payment or scene change that starts late would still be caught.
    frames(20);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(engine().sceneName(), "glavna");

    // A text beyond the basic plane comes through whole.
    const std::u16string fish = u"riba \U0001F41F plava";
    javaSends(u"Komunikacija", u"OdgledaoVideoReklame", &fish);
    settle();
    frames(1);
    EXPECT_EQ(coins(), before + 100);
    EXPECT_TRUE(logHas(" Odgledan video riba \xF0\x9F\x90\x9F plava"));
}

TEST_F(JniHostTest, CallbacksFromManyThreadsAreQueuedBoundedAndDeliveredOnTheMainLoop) {
    const int before = coins();
    // Sends far more than the queue holds from several threads at once, with no frame in between
    // to empty it.
    env->CallVoidMethod(java, env->GetMethodID(g_hostClass, "flood", "(II)V"), 8, 3000);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(coins(), before);
    frames(1);
    // One frame delivers the whole queue, each callback paying 100 coins.
    EXPECT_EQ(coins(), before + 100 * static_cast<int>(platform::jni::kMaxQueued));
    // The number is written out, while the coins are worked out from kMaxQueued: 3000 sent less
    // 1976 dropped leaves 1024. A new queue limit needs a new number here.
    EXPECT_TRUE(logHas("1976 host callbacks dropped"));
    frames(1);
    EXPECT_EQ(coins(), before + 100 * static_cast<int>(platform::jni::kMaxQueued)) << "nothing left queued";
}

TEST_F(JniHostTest, TenThousandCallsLeaveNoLocalReferenceBehind) {
    javaCalls();
    StdoutCapture capture;
    for (int i = 0; i < 10000; ++i) {
        session->host().call(platform::HostMethod{"lajkovao"}, "aaaa");
        // Every hundredth round, 100 in all, also takes the failing path, which has to release its
        // references just as the normal one does.
        if (i % 100 == 0) {
            EXPECT_THROW(session->host().call(platform::HostMethod{"NemaTakveMetode"}, "aaaa"), platform::HostCallError);
            frames(1);
        }
    }
    // The capture ends before the checks, so that their failure messages go to the real output.
    const std::string quiet = capture.finish();
    jint count = env->CallIntMethod(java, env->GetMethodID(g_hostClass, "callCount", "()I"));
    javaOk();
    // The 100 calls to the lacking method never reach Java, so only the successful ones are
    // counted.
    EXPECT_EQ(count, 10000);
    EXPECT_EQ(quiet.find("WARNING"), std::string::npos) << quiet.substr(0, 2000);

    // The check sees a leak: the same thread holding 40 references it never let go.
    StdoutCapture leak;
    std::vector<jobject> held;
    // More references than the checker accepts without a warning. Without this half, silence above
    // could also mean that the checker was not on.
    for (int i = 0; i < 40; ++i) held.push_back(env->NewLocalRef(java));
    session->host().call(platform::HostMethod{"lajkovao"}, "aaaa");
    const std::string warned = leak.finish();
    // Released only after the capture has ended, because the warning depends on their being held
    // during the call.
    for (jobject o : held) env->DeleteLocalRef(o);
    EXPECT_NE(warned.find("JNI local refs"), std::string::npos) << warned.substr(0, 2000);
}

}  // namespace

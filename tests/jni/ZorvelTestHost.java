// The host activity's Java side, as the JNI test drives it: every host method
// the game calls, each recording its call and answering the way the phone's
// activity does, from a thread of its own (a phone answers from its UI
// thread or an ad network's, never from the game's).

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

public class ZorvelTestHost {
    // Registered by the game's bridge: the one way back into the game.
    static native void sendToGame(String object, String method, String arg);

    private static final String BRIDGE = "Komunikacija";

    private final List<String> calls = new ArrayList<>();
    private final ExecutorService answers = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "host-answers");
        t.setDaemon(true);
        return t;
    });
    private String failing = "";
    private String threadOfLastCall = "";

    private synchronized void record(String method, String[] args) {
        calls.add(method + " " + (args.length == 1 ? args[0] : "<" + args.length + " arguments>"));
        threadOfLastCall = Thread.currentThread().getName();
        if (method.equals(failing)) {
            failing = "";
            throw new IllegalStateException("the ad network is not ready");
        }
    }

    private void answer(String... methods) {
        answers.execute(() -> {
            for (String m : methods) sendToGame(BRIDGE, m, "java");
        });
    }

    // --- host methods -------------------------------------------------------

    public void PokrenutKorvo(String[] args) { record("PokrenutKorvo", args); }

    // An interstitial: shown at once; closed by SkloniChartboost (the back key) or closeAd.
    public void PrikaziReklame(String[] args) {
        record("PrikaziReklame", args);
        answer("ChartboostPrikazan", "PrikazanaInterstitialReklama");
    }

    public void SkloniChartboost(String[] args) {
        record("SkloniChartboost", args);
        answer("ChartboostSklonjen");
    }

    // A rewarded video: the game is muted while it plays; watchToTheEnd finishes it.
    public void PustiVideoReklame(String[] args) {
        record("PustiVideoReklame", args);
        answer("ChartboostPrikazan", "UgasiZvukZaVideoReklame");
    }

    public void lajkovao(String[] args) { record("lajkovao", args); }
    public void twitowao(String[] args) { record("twitowao", args); }
    public void SherujNaFace(String[] args) { record("SherujNaFace", args); }
    public void lajkovaoVK(String[] args) { record("lajkovaoVK", args); }

    // The share sheet reports back once the post went out.
    public void SherujNaVK(String[] args) {
        record("SherujNaVK", args);
        answer("SherovaoNaVK");
    }

    // --- what the test asks of the host -------------------------------------

    public void watchToTheEnd() {
        answers.execute(() -> {
            sendToGame(BRIDGE, "OdgledaoVideoReklame", "rewarded video watched");
            sendToGame(BRIDGE, "UpaliZvukZaVideoReklame", "java");
            sendToGame(BRIDGE, "ChartboostSklonjen", "java");
        });
    }

    public void closeAd() { answer("ChartboostSklonjen"); }

    // The next call of this method throws.
    public synchronized void failNext(String method) { failing = method; }

    // Sends one callback from the answering thread, as it is given (nulls included).
    public void send(String object, String method, String arg) {
        answers.execute(() -> sendToGame(object, method, arg));
    }

    // Sends `count` callbacks from `threads` threads at once and waits for them.
    public void flood(int threads, int count) throws InterruptedException {
        ExecutorService pool = Executors.newFixedThreadPool(threads);
        for (int i = 0; i < count; ++i) {
            final int n = i;
            pool.execute(() -> sendToGame(BRIDGE, "OdgledaoVideoReklame", "flood " + n));
        }
        pool.shutdown();
        pool.awaitTermination(60, TimeUnit.SECONDS);
    }

    // Waits until every answer asked for so far has been sent.
    public void settle() throws Exception {
        answers.submit(() -> {}).get(60, TimeUnit.SECONDS);
    }

    public synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public synchronized int callCount() { return calls.size(); }

    public synchronized String threadOfLastCall() { return threadOfLastCall; }
}

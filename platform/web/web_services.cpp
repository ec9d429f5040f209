/*
 * Bridges the game's link and share requests to the page's JavaScript. A link goes out only once
 * isWebLink accepts it. A share loads the picture into memory, then web_share tries the browser's
 * share sheet first and falls back to a download and the clipboard. Its 1 or 0 just picks the log
 * line; the caller gets HandedOn either way.
 */
#include "platform/web/web_services.hpp"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/product.hpp"

namespace platform {
namespace {

// Always 1: with noopener the browser gives no handle to tell.
EM_JS(int, web_open_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
});

// 1 when the share sheet was asked, 0 when the picture was downloaded instead.
EM_JS(int, web_share, (const char* subject, const char* text, const unsigned char* png, int size, const char* name), {
    var title = UTF8ToString(subject);
    var fileName = UTF8ToString(name);
    var t = UTF8ToString(text);
    var bytes = HEAPU8.slice(png, png + size);
    var file = size > 0 ? new File([bytes], fileName, {type: 'image/png'}) : null;
    var data = file ? {title: title, text: t, files: [file]} : {title: title, text: t};
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        // The promise rejects when, for one, the player closes the sheet; the empty catch keeps
        // that from becoming an unhandled rejection.
        navigator.share(data).catch(function () {});
        return 1;
    }
    if (file) {
        var a = document.createElement('a');
        a.href = URL.createObjectURL(file);
        a.download = fileName;
        document.body.appendChild(a);
        a.click();
        a.remove();
        // The click only starts the download, so the object URL stays valid for 10 s before it is
        // let go.
        setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
    }
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(t).catch(function () {});
    return 0;
});

}  // namespace

bool WebBrowser::open(const std::string& url, Log& log) {
    // AppServices hands over only checked links; a page would run anything else.
    if (!isWebLink(url)) {
        log.info("link not opened: not an http or https link: " + url);
        return false;
    }
    web_open_tab(url.c_str());
    log.info("opening " + url + " in a new tab");
    return true;
}

ShareOutcome WebShareSheet::share(const std::string& subject, const std::string& text, const std::string& imagePath, Log& log) {
    // Stays empty when the file can't be opened, and size 0 makes web_share go without a picture.
    // Its slice copies the bytes, so png may die on return while the browser still holds the
    // picture.
    std::vector<unsigned char> png;
    if (std::ifstream in(imagePath, std::ios::binary); in)
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::string fileName = productName(".png");
    if (web_share(subject.c_str(), text.c_str(), png.data(), static_cast<int>(png.size()), fileName.c_str()))
        log.info("shared through the browser's share sheet");
    else
        log.info(png.empty() ? "shared: the text is on the clipboard (no picture was made)"
                             : "shared: the picture is downloaded as " + fileName + " and the text is on the clipboard");
    // The browser shows its sheet or its download itself.
    return ShareOutcome::HandedOn;
}

}  // namespace platform

// SPDX-License-Identifier: MIT
// The bound image viewer over a SQLite relation with a BLOB column: what it shows for each kind
// of value (checked on its pixels), the parked value before it is in a window, fetching from
// file and loopback http addresses into the column (and refusing what it must not read),
// clearing, a new record, the applet's base address, and the ProjectionBean contract for it
// and the animated text.
#include "db/awt/ImageViewer.h"

#include "ImageViewerTestSupport.h"
#include "ProjectionBeanContract.h"
#include "db/awt/ByteArrayInputStream.h"
#include "db/awt/NervousText.h"
#include "db/awt/StreamImageSource.h"
#include "host/Applet.h"
#include "host/Panel.h"
#include "rt/Exception.h"

#include <fstream>
#include <unistd.h>

using namespace formwork;

namespace {

using binding::RelationView;
using host::Color;
using imagetest::near;

const Color RED(255, 0, 0), BLUE(0, 0, 255), GREEN(0, 160, 0), MAGENTA(255, 0, 255);
const Color BACK = Color::yellow;

// The viewer with what it shows and where its images are built laid open.
class ProbedViewer : public db::awt::ImageViewer {
public:
    using ImageViewer::ImageViewer;
    std::shared_ptr<host::Image> shownImage() { return getImage(); }
    void setImage(std::shared_ptr<host::Image> image) override {
        if (!host::EventQueue::isDispatchThread())
            ++offThread;
        ImageViewer::setImage(std::move(image));
    }
    std::atomic<int> offThread{0};
};

struct Picture {
    std::string name;
    rt::Bytes bytes; // empty: NULL
};

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> p = {
        {"halves.gif", imagetest::halvesGif(20, 10, RED, BLUE)},
        {"green.jpg", imagetest::solidEncoded(20, 10, GREEN, "JPEG")},
        {"none", {}},
        {"broken.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3, 4, 5, 6, 7, 8}},
        {"two bytes", {'G', 'I'}},
        {"magenta.png", imagetest::solidEncoded(20, 10, MAGENTA, "PNG")},
    };
    return p;
}

class ImageViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Beans::setDesignTime(false);
        auto c = sql::DriverManager::getConnection("sqlite::memory:");
        auto st = c->createStatement();
        st->executeUpdate("CREATE TABLE pics (id INTEGER PRIMARY KEY, img BLOB, name TEXT)");
        for (size_t i = 0; i < pictures().size(); ++i) {
            const Picture& p = pictures()[i];
            st->executeUpdate("INSERT INTO pics VALUES (" + std::to_string(i + 1) + ", " +
                              (p.bytes.empty() ? "NULL" : imagetest::hexLiteral(p.bytes)) + ", '" +
                              p.name + "')");
        }
        mv = binding::MultiView::create(std::move(c));
        rv = std::make_unique<RelationView>(
            binding::Request(mv, "SELECT id, img, name FROM pics ORDER BY id"));
        rv->setName("Pictures");
        frame.setLayout(static_cast<host::LayoutManager*>(nullptr));
        frame.setSize(240, 160);
        viewer = std::make_unique<ProbedViewer>();
        viewer->setBackground(BACK);
    }
    void TearDown() override {
        frame.dispose();
        viewer.reset();
        db::awt::StreamImageSource::setBaseUrl("file://");
    }

    void show(host::Component& c) {
        frame.add(&c);
        c.setBounds(10, 10, 40, 30);
        ASSERT_TRUE(guitest::showAndWait(frame));
    }
    void showBound() {
        show(*viewer);
        viewer->setDataBinding("Pictures@img");
    }
    Color at(int x, int y) { return guitest::pixelAt(*viewer, x, y); }
    // The bound column of the current record, as the relation holds it.
    std::optional<rt::Bytes> column() {
        if (rv->isNull(2))
            return std::nullopt;
        return rv->getBytes(2);
    }
    std::optional<rt::Bytes> stored(int id) {
        auto rs = mv->getConnection().createStatement()->executeQuery(
            "SELECT img FROM pics WHERE id = " + std::to_string(id));
        if (!rs->next())
            return std::nullopt;
        rt::Bytes b = rs->getBytes(1);
        return rs->wasNull() ? std::nullopt : std::optional<rt::Bytes>(b);
    }
    rt::Bytes dataBytes() {
        binding::BeanValue v = viewer->getData();
        return v.isNull() ? rt::Bytes{} : v.value().asBytes();
    }
    std::string tempFile(const std::string& name, const rt::Bytes& bytes) {
        // Per process: test binaries may run side by side.
        std::string path =
            ::testing::TempDir() + "imageviewer_" + std::to_string(::getpid()) + "_" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    std::shared_ptr<binding::MultiView> mv;
    std::unique_ptr<RelationView> rv;
    host::Frame frame{"images"};
    std::unique_ptr<ProbedViewer> viewer;
};

struct Spot {
    int x, y;
    Color color;
    int tolerance = 0;
};

TEST_F(ImageViewerTest, ShowsEachRecordsImageAndReportsTheOnesThatFail) {
    struct Case {
        int record;
        bool loaded;
        int type;
        int dataOf; // the record whose bytes getData returns (0: none yet)
        std::vector<Spot> spots;
        const char* printed; // a failure reported on the standard output, or ""
    };
    const Spot back{30, 20, BACK};
    const Case cases[] = {
        {1, true, 0, 1, {{2, 2, RED}, {15, 8, BLUE}, {19, 9, BLUE}, {20, 9, BACK}, back}, ""},
        {2, true, 1, 2, {{3, 3, GREEN, 12}, {16, 8, GREEN, 12}, back}, ""},
        {3, false, 1, 2, {{2, 2, BACK}, back}, ""},
        {4, false, 0, 2, {{2, 2, BACK}, back}, "Unsupported or corrupt image data"},
        {5, false, 0, 2, {{2, 2, BACK}}, "too short to tell its type"},
        {6, true, 1, 6, {{2, 2, MAGENTA}, {19, 9, MAGENTA}, back}, ""},
        {1, true, 0, 1, {{2, 2, RED}, {15, 8, BLUE}, back}, ""},
    };
    showBound();
    for (const Case& c : cases) {
        SCOPED_TRACE(pictures()[size_t(c.record - 1)].name);
        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(rv->goTo(c.record));
        guitest::pumpEvents();
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(viewer->isLoaded(), c.loaded);
        EXPECT_EQ(viewer->getImageType(), c.type);
        EXPECT_EQ(dataBytes(), pictures()[size_t(c.dataOf - 1)].bytes);
        for (const Spot& s : c.spots) {
            Color got = at(s.x, s.y);
            EXPECT_TRUE(near(got, s.color, s.tolerance))
                << "at " << s.x << "," << s.y << ": " << got.toString();
        }
        if (*c.printed)
            EXPECT_NE(out.find(c.printed), std::string::npos) << out;
        else
            EXPECT_EQ(out, "");
        EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING) << "showing changes nothing";
    }
    EXPECT_EQ(viewer->offThread.load(), 0);
}

TEST_F(ImageViewerTest, AValueBeforeTheWindowIsParkedAndAValueWhileDisabledIgnored) {
    const rt::Bytes& halves = pictures()[0].bytes;
    viewer->setData(binding::BeanValue(halves));
    EXPECT_FALSE(viewer->isLoaded());
    EXPECT_TRUE(viewer->getData().isNull()) << "nothing built before addNotify";
    show(*viewer);
    EXPECT_TRUE(viewer->isLoaded());
    EXPECT_EQ(at(2, 2), RED);

    viewer->setEnabled(false);
    viewer->setData(binding::BeanValue(pictures()[5].bytes));
    EXPECT_EQ(at(2, 2), RED);
    EXPECT_EQ(dataBytes(), halves);
    viewer->setEnabled(true);

    // Shown once: re-added to a window later it does not bring back the parked image.
    viewer->setData(binding::BeanValue(pictures()[5].bytes));
    frame.remove(viewer.get());
    show(*viewer);
    EXPECT_EQ(at(2, 2), MAGENTA);
}

TEST_F(ImageViewerTest, AValueThatIsNoStreamEmptiesTheDisplayAndKeepsTheBytes) {
    const std::pair<const char*, binding::BeanValue> values[] = {
        {"text", binding::BeanValue("GIF89a")},
        {"number", binding::BeanValue(std::int32_t(7))},
        {"null", binding::BeanValue()},
        {"unknown", binding::BeanValue::unknown()},
        {"no bytes", binding::BeanValue(rt::Bytes{})},
    };
    show(*viewer);
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        viewer->setData(binding::BeanValue(pictures()[0].bytes));
        ASSERT_EQ(at(2, 2), RED);
        viewer->setData(value);
        EXPECT_FALSE(viewer->isLoaded());
        EXPECT_EQ(at(2, 2), BACK);
        EXPECT_EQ(dataBytes(), pictures()[0].bytes);
    }
}

TEST_F(ImageViewerTest, FetchingWritesTheImageIntoTheColumnAndReturnsItsBytes) {
    const rt::Bytes pic = imagetest::halvesGif(20, 10, BLUE, GREEN);
    imagetest::HttpServer server({{"/pic.gif", {200, pic}}, {"/pic.gif?again", {200, pic}}});
    struct Source {
        const char* name;
        std::string address;
        bool fromWorker; // fetched on another thread while the event thread runs on
    };
    const Source sources[] = {
        {"file", "file://" + tempFile("fetched.gif", pic), false},
        {"http", server.url("/pic.gif"), false},
        {"http from a worker", server.url("/pic.gif?again"), true},
    };
    showBound();
    int id = 1;
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        ASSERT_TRUE(rv->goTo(id));
        std::shared_ptr<db::awt::ByteArrayInputStream> in;
        if (source.fromWorker) {
            std::atomic<bool> done{false};
            std::thread worker([&] {
                in = viewer->fetchImage(source.address);
                done = true;
            });
            EXPECT_TRUE(guitest::waitUntil([&] { return done.load(); }));
            worker.join();
        } else {
            in = viewer->fetchImage(source.address);
        }
        ASSERT_TRUE(in);
        EXPECT_EQ(in->bytes(), pic);
        EXPECT_EQ(column(), pic);
        EXPECT_EQ(rv->getCurrentRecordState(), RelationView::MODIFIED);
        EXPECT_TRUE(guitest::waitUntil([&] { return viewer->isEnabled(); }));
        EXPECT_EQ(at(2, 2), BLUE);
        EXPECT_EQ(at(15, 5), GREEN);
        ++id;
    }
    rv->saveMultiView();
    EXPECT_EQ(stored(1), pic);
    EXPECT_EQ(stored(2), pic);
    EXPECT_EQ(stored(3), pic);
    EXPECT_EQ(stored(4), pictures()[3].bytes) << "other records untouched";
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].rfind("GET /pic.gif HTTP/1.0\r\nHost: 127.0.0.1:", 0), 0u);
    EXPECT_EQ(server.requests()[1].rfind("GET /pic.gif?again HTTP/1.0\r\n", 0), 0u);
}

TEST_F(ImageViewerTest, AFetchThatFailsOrIsRefusedLeavesTheColumnAlone) {
    imagetest::HttpServer server({{"/pic.gif", {200, pictures()[0].bytes}},
                                  {"/broken", {200, pictures()[3].bytes}},
                                  {"/empty", {200, {}}},
                                  {"/moved", {302, {}}}});
    std::string port = server.url("").substr(std::string("http://127.0.0.1").size());
    const std::pair<std::string, std::string> cases[] = {
        {"file:" + ::testing::TempDir() + "no_such_picture.gif", "(No such file or directory)"},
        {"file://otherhost/etc/hosts", "remote file host otherhost"},
        {server.url("/missing"), "Server returned HTTP response code: 404 for URL: "},
        {server.url("/broken"), "Unsupported or corrupt image data"},
        {server.url("/empty"), "No image data at "},
        {server.url("/moved"), "Server returned HTTP response code: 302"},
        {"http://127.0.0.1:1/pic.gif", "Connect"},
        {"ftp://127.0.0.1/pic.gif", "unknown protocol: ftp"},
        {"jar:file:/x.jar!/pic.gif", "unknown protocol: jar"},
        {"pictures/pic.gif", "no protocol: pictures/pic.gif"},
        {server.url("/pic.gif HTTP/1.0\r\nX-Injected: 1\r\n"), "Illegal character in URL"},
        {"http://user:secret@127.0.0.1" + port + "/pic.gif", "User information in URL"},
    };
    showBound();
    ASSERT_TRUE(rv->goTo(2));
    for (const auto& [address, message] : cases) {
        SCOPED_TRACE(address);
        ::testing::internal::CaptureStdout();
        try {
            viewer->fetchImage(address);
            ADD_FAILURE() << "fetched";
        } catch (const rt::MalformedURLException& e) {
            EXPECT_NE(e.getMessage().find(message), std::string::npos) << e.getMessage();
        }
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(column(), pictures()[1].bytes);
        EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);
        EXPECT_TRUE(viewer->isEnabled());
    }
    for (const std::string& request : server.requests()) {
        EXPECT_TRUE(request.rfind("GET /missing ", 0) == 0 ||
                    request.rfind("GET /broken ", 0) == 0 || request.rfind("GET /empty ", 0) == 0 ||
                    request.rfind("GET /moved ", 0) == 0)
            << request;
    }
    EXPECT_EQ(server.requests().size(), 4u);
}

TEST_F(ImageViewerTest, ClearingEmptiesTheDisplayAndNeverWritesAnotherRecordsImage) {
    showBound();
    ASSERT_EQ(at(2, 2), RED);
    viewer->clearImage();
    EXPECT_FALSE(viewer->isLoaded());
    EXPECT_EQ(at(2, 2), BACK);
    EXPECT_TRUE(viewer->getData().isNull()) << "the cleared image's bytes are let go";
    EXPECT_EQ(column(), std::nullopt) << "the record's image is cleared with the display";
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::MODIFIED);
    rv->saveMultiView();
    EXPECT_EQ(stored(1), std::nullopt) << "the save writes no old bytes";

    // The next record with an image shows and keeps its own bytes.
    ASSERT_TRUE(rv->goTo(2));
    EXPECT_TRUE(guitest::waitUntil([&] { return viewer->isLoaded(); }));
    EXPECT_EQ(dataBytes(), pictures()[1].bytes);
    viewer->clearImage();
    ASSERT_TRUE(rv->goTo(6));
    EXPECT_TRUE(guitest::waitUntil([&] { return viewer->isLoaded(); }));
    rv->saveMultiView();
    EXPECT_EQ(stored(2), std::nullopt);
    EXPECT_EQ(stored(6), pictures()[5].bytes);

    // Record 3 holds no image; the bytes kept are record 6's.
    ASSERT_TRUE(rv->goTo(3));
    viewer->clearImage();
    EXPECT_EQ(column(), std::nullopt);
    EXPECT_EQ(rv->getCurrentRecordState(), RelationView::EXISTING);
    rv->saveMultiView();
    EXPECT_EQ(stored(3), std::nullopt);
}

TEST_F(ImageViewerTest, ANewRecordShowsItsImage) {
    showBound();
    rv->getNewRecord();
    guitest::pumpEvents();
    EXPECT_FALSE(viewer->isLoaded());
    EXPECT_EQ(at(2, 2), BACK);
    rv->setInt(1, 42);
    rv->setBytes(2, pictures()[5].bytes);
    EXPECT_TRUE(guitest::waitUntil([&] { return viewer->isLoaded(); }));
    EXPECT_EQ(at(2, 2), MAGENTA);
    rv->saveMultiView();
    EXPECT_EQ(stored(42), pictures()[5].bytes);
    ASSERT_TRUE(rv->goTo(1));
    EXPECT_EQ(at(2, 2), RED);
}

TEST_F(ImageViewerTest, TheBaseAddressComesFromTheConstructorOrTheEnclosingApplet) {
    using db::awt::StreamImageSource;
    EXPECT_EQ(StreamImageSource::getBaseUrl(), "file://");
    ProbedViewer based("file:///srv/pictures/");
    EXPECT_EQ(StreamImageSource::getBaseUrl(), "file:///srv/pictures/");

    host::Applet applet;
    applet.setCodeBase("http://127.0.0.1/app/");
    applet.setLayout(static_cast<host::LayoutManager*>(nullptr));
    host::Panel inner;
    inner.setLayout(static_cast<host::LayoutManager*>(nullptr));
    inner.add(viewer.get());
    viewer->setBounds(0, 0, 40, 30);
    applet.add(&inner);
    inner.setBounds(0, 0, 60, 40);
    show(applet);
    EXPECT_EQ(StreamImageSource::getBaseUrl(), "http://127.0.0.1/app/");
    frame.remove(&applet);
}

// --- The ProjectionBean contract for the image viewer and the animated text -----------------

std::string colorName(host::Color c) {
    const std::pair<const char*, Color> names[] = {{"red", RED}, {"green", GREEN}, {"blue", BLUE}};
    for (const auto& [name, color] : names)
        if (near(c, color))
            return name;
    return "other";
}

beancontract::BeanSubject viewerSubject() {
    beancontract::BeanSubject s;
    s.name = "ImageViewer";
    s.columnType = "BLOB";
    for (Color c : {RED, GREEN, BLUE})
        s.values.push_back(imagetest::hexLiteral(imagetest::halvesGif(8, 4, c, c)));
    s.shown = {"red", "green", "blue"};
    auto as = [](host::Component& c) -> ProbedViewer& { return dynamic_cast<ProbedViewer&>(c); };
    s.make = [] { return std::make_unique<ProbedViewer>(); };
    s.setDataBinding = [as](host::Component& c, const std::string& b) { as(c).setDataBinding(b); };
    s.getDataBinding = [as](host::Component& c) { return as(c).getDataBinding(); };
    s.setTreatBlankAs = [as](host::Component& c, const std::string& m) {
        as(c).setTreatBlankAs(m);
    };
    s.text = [as](host::Component& c) {
        auto image = as(c).shownImage();
        return image ? colorName(image->getColor(1, 1)) : std::string();
    };
    s.editable = [](host::Component&) { return false; };
    s.offThreadShows = [as](host::Component& c) { return as(c).offThread.load(); };
    return s;
}

beancontract::BeanSubject nervousSubject() {
    using Probed = beancontract::Probed<db::awt::NervousText>;
    beancontract::BeanSubject s;
    s.name = "NervousText";
    s.values = {"'alpha'", "'beta'", "'gamma'"};
    s.shown = {"alpha", "beta", "gamma"};
    auto as = [](host::Component& c) -> Probed& { return dynamic_cast<Probed&>(c); };
    s.make = [] { return std::make_unique<Probed>(); };
    s.setDataBinding = [as](host::Component& c, const std::string& b) { as(c).setDataBinding(b); };
    s.getDataBinding = [as](host::Component& c) { return as(c).getDataBinding(); };
    s.setTreatBlankAs = [as](host::Component& c, const std::string& m) {
        as(c).setTreatBlankAs(m == "Null"    ? db::awt::NervousText::Null
                              : m == "Blank" ? db::awt::NervousText::Blank
                                             : db::awt::NervousText::Default);
    };
    s.text = [as](host::Component& c) { return as(c).getText(); };
    s.editable = [](host::Component&) { return false; };
    s.offThreadShows = [as](host::Component& c) { return as(c).offThread.load(); };
    return s;
}

std::vector<const beancontract::BeanSubject*> subjects() {
    static const beancontract::BeanSubject viewer = viewerSubject();
    static const beancontract::BeanSubject nervous = nervousSubject();
    return {&viewer, &nervous};
}

} // namespace

namespace beancontract {
INSTANTIATE_TEST_SUITE_P(ImageAndAnimatedText, ProjectionBeanContract,
                         ::testing::ValuesIn(subjects()), subjectName);
} // namespace beancontract

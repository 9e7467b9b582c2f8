// The golden courses: whole saver runs of the real binary, compared tick by tick with the
// course recorded in this folder. They pin down everything the show does in order (the phases
// and their sub-steps, the pauses, the parts, the sounds) and, through a digest of what each
// tick presented, every pixel shown. scripts/golden-course rewrites them, and only it does.
#include "platform/support/run_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace hosttest;

namespace {

// A change here makes the recorded courses the wrong length, so they have to be recorded anew.
constexpr long courseTicks = 30000;
const std::filesystem::path courseFolder = std::filesystem::path(OSSIVANT_SOURCE_DIR) / "tests" / "golden_course";

// The trace fields a course keeps, in the order of a course line.
const std::vector<std::string> courseFields = {"tick",        "state",    "phase",       "scanStep", "highlightStep",
                                               "readoutStep", "viewStep", "warningStep", "pause",    "part",
                                               "partsShown",  "sound",    "presented"};

// One line of courses.txt: the words stand there in the order of these fields.
struct Course {
    std::string name;
    std::string size;
    long seed = 0;
    int depth = 24;
    int soundMode = 2;
    bool audio = true;
};

// The case's name in test listings, in place of the record's bytes.
void PrintTo(const Course& course, std::ostream* out) { *out << course.name; }

std::vector<Course> readCourses()
{
    std::ifstream in(courseFolder / "courses.txt");
    std::vector<Course> courses;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with # are no courses.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        Course course;
        std::string audio;
        words >> course.name >> course.size >> course.seed >> course.depth >> course.soundMode >> audio;
        // Any other last word, or none, turns audio off, and runCourse then adds --no-audio.
        course.audio = audio == "audio";
        courses.push_back(course);
    }
    return courses;
}

// One line per tick: the kept fields of its trace line, separated by blanks.
std::vector<std::string> courseLines(const std::vector<std::string>& trace)
{
    std::vector<std::string> lines;
    for (const std::string& traced : trace) {
        // Trace lines without a tick field are left out, so the number of lines returned is the
        // number of ticks.
        if (!field(traced, "tick"))
            continue;
        std::string line;
        // A missing field still gets a word, which keeps the columns in place for firstDifference,
        // where words are matched to fields by position.
        for (const std::string& key : courseFields)
            line += (line.empty() ? "" : " ") + field(traced, key).value_or("absent");
        lines.push_back(line);
    }
    return lines;
}

// Stored as the first line of a recording, so that a change to courseFields is reported as such
// and not as a difference at tick 1.
std::string courseHeader()
{
    std::string header;
    for (const std::string& key : courseFields)
        header += (header.empty() ? "" : " ") + key;
    return header;
}

std::filesystem::path recordedPath(const Course& course) { return courseFolder / (course.name + ".course.gz"); }

std::vector<std::string> readRecorded(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    gzFile in = gzopen(path.c_str(), "rb");
    // The empty result is how the test learns that there is no recording.
    if (!in)
        return lines;
    std::string line;
    char chunk[256];
    // gzgets returns at most 255 characters here and stops after a line end. A longer line comes
    // in pieces, which are gathered until one ends with the line end: 300 characters take two
    // reads.
    while (gzgets(in, chunk, sizeof chunk)) {
        line += chunk;
        if (line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    gzclose(in);
    return lines;
}

bool writeRecorded(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    gzFile out = gzopen(path.c_str(), "wb9");
    if (!out)
        return false;
    bool written = true;
    // The write stands before the && so that it is tried for every line, while one failure keeps
    // the result false.
    for (const std::string& line : lines)
        written = gzputs(out, (line + "\n").c_str()) >= 0 && written;
    // Closing flushes what zlib still holds, so a full disk may show up only here. It comes first
    // in the condition so that the file is closed even after a failed write.
    return gzclose(out) == Z_OK && written;
}

// Which field and values first differ between two course lines.
std::string firstDifference(const std::string& run, const std::string& recorded)
{
    std::istringstream runWords(run), recordedWords(recorded);
    for (const std::string& key : courseFields) {
        std::string ran, kept;
        runWords >> ran;
        recordedWords >> kept;
        if (ran != kept)
            return key + " is " + ran + ", the course has " + kept;
    }
    return "the lines differ: " + run + " / " + recorded;
}

class GoldenCourse : public testing::TestWithParam<Course> {
protected:
    // Expects the binary to exist, which the test checks before calling.
    std::vector<std::string> runCourse(const Course& course)
    {
        ScratchFolder scratch("golden-" + course.name);
        std::filesystem::create_directories(scratch / "profile");
        // The stream is a temporary that closes at the end of the statement, so the profile is
        // complete on disk before the program starts.
        std::ofstream(scratch / "profile" / "control.ini")
            << "[ScreenSaver.Ossivant]\nSoundWanted=" << course.soundMode << "\nTeleType=1\n";
        std::string command = ossivantBinary()->string() + " --headless --size " + course.size + " --seed " +
                              std::to_string(course.seed) + " --depth " + std::to_string(course.depth) + " --ticks " +
                              std::to_string(courseTicks) + (course.audio ? "" : " --no-audio") + " --profile-dir " +
                              (scratch / "profile").string() + " --trace " + (scratch / "trace.jsonl").string() + " /s";
        // An ASSERT cannot be used in a function that returns a value. After a failed run the test
        // goes on to its check of the tick count.
        EXPECT_EQ(run(command), 0) << command;
        return courseLines(readLines(scratch / "trace.jsonl"));
    }
};

TEST_P(GoldenCourse, EveryTickAsRecorded)
{
    if (!ossivantBinary())
        GTEST_SKIP() << "the ossivant binary is not built yet";
    const Course& course = GetParam();
    const std::vector<std::string> ran = runCourse(course);
    // Comes before the rewriting, so a run that ended early is never recorded as the course.
    ASSERT_EQ(ran.size(), std::size_t(courseTicks));

    // The variable counts as set whatever its value, even an empty one. The course is then written
    // and not compared.
    if (std::getenv("OSSIVANT_REWRITE_GOLDEN_COURSE")) {
        std::vector<std::string> lines = {courseHeader()};
        lines.insert(lines.end(), ran.begin(), ran.end());
        ASSERT_TRUE(writeRecorded(recordedPath(course), lines)) << recordedPath(course);
        return;
    }

    std::vector<std::string> recorded = readRecorded(recordedPath(course));
    ASSERT_FALSE(recorded.empty()) << "no recorded course " << recordedPath(course)
                                   << " (scripts/golden-course --rewrite records it)";
    ASSERT_EQ(recorded.front(), courseHeader()) << "the course was recorded with other fields";
    // Without the header, index 0 is tick 1 in both lists, hence the tick + 1 in the message.
    recorded.erase(recorded.begin());
    for (std::size_t tick = 0; tick < std::min(ran.size(), recorded.size()); ++tick) {
        // Stops at the first difference, since one change in the show can alter every tick after
        // it.
        if (ran[tick] != recorded[tick])
            FAIL() << course.name << ", tick " << tick + 1 << ": " << firstDifference(ran[tick], recorded[tick]);
    }
    // The loop ends with the shorter list, so a difference in length is caught here.
    EXPECT_EQ(ran.size(), recorded.size()) << "ticks run and ticks recorded";
}

INSTANTIATE_TEST_SUITE_P(Courses, GoldenCourse, testing::ValuesIn(readCourses()),
                         [](const testing::TestParamInfo<Course>& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows letters, digits and underscores, so "a-b" becomes
                             // "a_b". Two courses whose names become equal this way would clash.
                             // The cast is needed because isalnum is undefined for negative
                             // values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace

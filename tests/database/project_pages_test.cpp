// SPDX-License-Identifier: Zlib
// The project pages: seeding, order, edits that survive a restart.
#include <gtest/gtest.h>

#include "database_fixture.h"

namespace zelvik {
namespace {

using ProjectPages = test::DatabaseFixture;

std::vector<std::string> keys_of(const std::vector<ProjectPage>& pages) {
    std::vector<std::string> keys;
    for (const ProjectPage& page : pages) keys.push_back(page.page_key);
    return keys;
}

TEST_F(ProjectPages, FreshDatabaseGetsSixPagesInOrder) {
    create_database();
    ASSERT_TRUE(database.ensure_project_pages());
    const std::vector<ProjectPage> pages = database.load_project_pages();
    EXPECT_EQ(keys_of(pages),
              (std::vector<std::string>{"about", "credits", "contributors", "special_thanks",
                                        "roadmap", "release_notes"}));
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[3].title, "Special Thanks");
    EXPECT_EQ(pages[5].sort_order, 5);
    for (const ProjectPage& page : pages) EXPECT_FALSE(page.content.empty()) << page.page_key;
    EXPECT_NE(pages[1].content.find("SQLite"), std::string::npos);
    EXPECT_FALSE(value("SELECT updated_at FROM project_pages WHERE page_key='about';").empty());
}

TEST_F(ProjectPages, EditsSurviveARestartAndDeletedPagesReturn) {
    create_database();
    ASSERT_TRUE(database.ensure_project_pages());
    ProjectPage credits = database.load_project_pages()[1];
    credits.content = "Edited credits\nsecond line";
    credits.page_key = "CREDITS";  // any letter case finds the row
    ASSERT_TRUE(database.save_project_page(credits));
    sql("DELETE FROM project_pages WHERE page_key='roadmap';");

    ASSERT_TRUE(database.ensure_project_pages());  // the next start
    const std::vector<ProjectPage> pages = database.load_project_pages();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[1].page_key, "credits");
    EXPECT_EQ(pages[1].content, "Edited credits\nsecond line");
    EXPECT_EQ(pages[4].page_key, "roadmap");
    EXPECT_EQ(pages[4].content, seed_project_pages()[4].content);

    EXPECT_TRUE(database.save_project_page({"no_such_page", "X", "Y", 9}));
    EXPECT_EQ(database.load_project_pages().size(), 6u);
}

TEST_F(ProjectPages, DefaultAboutAndCreditsWording) {
    const std::string& about = seed_project_pages()[0].content;
    // About describes Zelvik and its own emulation core.
    EXPECT_EQ(about.rfind("Zelvik\n\nZelvik plays the cartridge games", 0), 0u) << about;
    EXPECT_NE(about.find("Its own emulation core"), std::string::npos) << about;
    const std::string& credits = seed_project_pages()[1].content;
    // Credits name the project and every library it uses, and hold no placeholder.
    EXPECT_EQ(credits.rfind("Zelvik\nWritten by the Zelvik developers", 0), 0u) << credits;
    for (const char* name :
         {"SDL 3", "SDL3_ttf", "SDL3_image", "SQLite", "zlib", "GTK 3", "GLib", "GIO", "poppler",
          "FreeType", "PDFium", "libzip", "libretro-database"}) {
        EXPECT_NE(credits.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(credits.find('['), std::string::npos) << credits;

    // A page stored with the former wording stays as its user left it.
    create_database();
    ASSERT_TRUE(database.ensure_project_pages());
    sql("UPDATE project_pages SET content='Emulator developers\nA. Person' "
        "WHERE page_key='credits';");
    ASSERT_TRUE(database.ensure_project_pages());
    EXPECT_EQ(database.load_project_pages()[1].content, "Emulator developers\nA. Person");
}

TEST_F(ProjectPages, EqualSortOrderLoadsByKey) {
    create_database();
    ASSERT_TRUE(database.ensure_project_pages());
    sql("UPDATE project_pages SET sort_order=1 WHERE page_key IN ('about','roadmap');"
        "INSERT INTO project_pages(page_key,title,content,sort_order) VALUES('aaa','A','',1);");
    EXPECT_EQ(keys_of(database.load_project_pages()),
              (std::vector<std::string>{"aaa", "about", "credits", "roadmap", "contributors",
                                        "special_thanks", "release_notes"}));
}

TEST_F(ProjectPages, WithoutDatabaseFolderNothingIsLoaded) {
    EXPECT_FALSE(database.ensure_project_pages());
    EXPECT_TRUE(database.load_project_pages().empty());
    EXPECT_FALSE(database.save_project_page(seed_project_pages()[0]));
}

}  // namespace
}  // namespace zelvik

#pragma once

// Administration form ids and page ids. Form ids are shared with the stored administration
// tables (g_admin, G_ADMIN_MENU), so a number never changes its meaning. Pages have an id
// space of their own: 38 names the topics form and the topics page.

// Administration forms.
inline constexpr int ADMIN_SECURITY = 11;
inline constexpr int ADMIN_NETWORK = 12;
inline constexpr int ADMIN_LANG_TERM = 16;
inline constexpr int ADMIN_SOUND_PIC = 21;
inline constexpr int ADMIN_CONTENT_QUESTION = 31;
inline constexpr int EDITOR_SCALES = 50;
inline constexpr int ADMIN_SELECT_CONTENT_QUESTIONS = 81;
inline constexpr int EDITOR_CHORDS = 51;
inline constexpr int EDITOR_CONCEPTS = 52;
inline constexpr int EDITOR_TERMS = 54;

// Administration pages and the main pages.
inline constexpr int ADMIN_USER = 10;
inline constexpr int ADMIN_SYLLABUS = 15;
inline constexpr int ADMIN_REPORT = 17;
inline constexpr int ADMIN_COURSE_FULL = 22;
inline constexpr int ADMIN_COURSE_COURSE = 23;
inline constexpr int ADMIN_COURSE_TEST = 24;
inline constexpr int ADMIN_USER_CLASS = 26;
inline constexpr int ADMIN_CONTENT_FILE = 30;
inline constexpr int ADMIN_NOTATION_EDITOR = 39;
inline constexpr int ADMIN_WEBKIT_VIEWER = 40;
inline constexpr int ADMIN_TOPIC_GROUP = 41;
inline constexpr int ADMIN_SCHOOL_MESSAGES = 44;
inline constexpr int ADMIN_CONTENT_QUESTION_LIST = 46;
inline constexpr int ADMIN_GRADING = 49;
inline constexpr int STUDENT_HOME_PAGE = 60;
inline constexpr int STUDENT_PRACTISE_PAGE = 61;
inline constexpr int BLANK_PAGE = 63;

// Both: the topics form and the topics page.
inline constexpr int ADMIN_TOPIC = 38;

// Form ids that are commands of the main window, not forms: pages ask for them through
// showAdmin as they ask for a form.
enum TMainCommand {
    cmdSingleDrill = 48,
    cmdChangeDetails = 70,
    cmdNothing = 71,
    cmdLogout = 72,
    cmdStartCourse = 73,
    cmdStartTest = 74,
    cmdMicSetup = 75,
    cmdStartPractice = 77,
    cmdUpdateContent = 78,
    cmdPreviewCourse = 79,
    cmdPreviewTest = 80,
    cmdPreviewLevel = 83,
    cmdReloadContent = 84,
    cmdPreviewLevelTranspose = 85
};

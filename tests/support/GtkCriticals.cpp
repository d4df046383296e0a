// Linked into every GUI test program: a GTK critical fails the test that runs when it comes,
// as well as going to the output as before, so a test run by hand fails on it too.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <glib.h>

namespace {

std::string FieldText(const GLogField& field)
{
    const char* text = static_cast<const char*>(field.value);
    if (text == nullptr)
        return {};
    return field.length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(field.length));
}

// GTK logs structured; the old log calls reach the writer as well.
GLogWriterOutput FailOnCritical(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer)
{
    if (level & G_LOG_LEVEL_CRITICAL) {
        std::string domain, message;
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = FieldText(fields[i]);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = FieldText(fields[i]);
        }
        if (domain == "Gtk")
            ADD_FAILURE() << "Gtk-CRITICAL: " << message;
    }
    return g_log_writer_default(level, fields, count, nullptr);
}

// Set before main, so that the toolkit's start is watched too; a program has one writer.
[[maybe_unused]] const bool gWatching = [] {
    g_log_set_writer_func(FailOnCritical, nullptr, nullptr);
    return true;
}();

} // namespace

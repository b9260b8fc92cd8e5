/*
 * Wraps a toolkit text entry in a view and turns its edits into delegate calls. User inserts and
 * deletes have their character positions turned into byte offsets and are offered to
 * shouldChangeCharacters, which can cancel them. Changes made by the code set m_programmatic, so
 * the signal handlers let them through without asking. One process-wide focused field is tracked
 * by becomeFirstResponder and resignFirstResponder, which also drive the keyboard and the clear
 * button. Without a host the field keeps its text in m_text alone; left and right views sit at the
 * edges and the entry fills the space between them.
 */
#include "OVUITextField.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "OVUIDevice.h"
#include "OVUIText.h"
#include "StretchedPainting.h"

namespace ovui {

namespace {

// The one field being edited, across all fields; resignFirstResponder and the destructor of the
// field it names both clear it.
TextField* s_firstResponder = nullptr;

size_t byteOffset(GtkEditable* editable, gint chars)
{
    // The toolkit counts positions in characters and the delegate counts bytes, so the UTF-8 text
    // of the first chars characters gives the byte offset: in "héllo", position 2 is byte 3.
    gchar* head = gtk_editable_get_chars(editable, 0, chars);
    const size_t bytes = head ? std::strlen(head) : 0;
    g_free(head);
    return bytes;
}

}  // namespace

struct TextFieldSignals {
    static void insertText(GtkEditable* editable, const gchar* text, gint length, gint* position, gpointer data)
    {
        TextField* field = static_cast<TextField*>(data);
        // Text set by setText passes without asking the delegate.
        if (field->m_programmatic)
            return;
        // A negative length means the text is NUL-terminated.
        const std::string replacement(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
        const size_t at = byteOffset(editable, *position);
        // An insert is a zero-length replacement at the cursor's byte offset; stopping the
        // emission cancels it before the entry applies it.
        if (field->delegate.shouldChangeCharacters &&
            !field->delegate.shouldChangeCharacters(*field, at, 0, replacement))
            g_signal_stop_emission_by_name(editable, "insert-text");
    }
    static void deleteText(GtkEditable* editable, gint start, gint end, gpointer data)
    {
        TextField* field = static_cast<TextField*>(data);
        if (field->m_programmatic)
            return;
        const size_t from = byteOffset(editable, start);
        // A negative end means through the end of the text, whose byte length is taken directly.
        const size_t to = end < 0 ? std::strlen(gtk_entry_get_text(GTK_ENTRY(editable))) : byteOffset(editable, end);
        if (field->delegate.shouldChangeCharacters && !field->delegate.shouldChangeCharacters(*field, from, to - from, ""))
            g_signal_stop_emission_by_name(editable, "delete-text");
    }
    static void changed(GtkEditable*, gpointer data)
    {
        TextField* field = static_cast<TextField*>(data);
        // Runs for every change, programmatic or not, since the clear button depends on whether
        // there is text.
        field->updateClearButton();
        if (!field->m_programmatic && field->delegate.didChange)
            field->delegate.didChange(*field);
    }
    static void activate(GtkEntry*, gpointer data)
    {
        static_cast<TextField*>(data)->pressReturn();
    }
    static void iconPress(GtkEntry*, GtkEntryIconPosition position, GdkEvent*, gpointer data)
    {
        // The secondary icon is only ever the clear button that updateClearButton sets.
        if (position == GTK_ENTRY_ICON_SECONDARY)
            static_cast<TextField*>(data)->pressClear();
    }
    static gboolean pressed(GtkWidget*, GdkEvent*, gpointer data)
    {
        static_cast<TextField*>(data)->becomeFirstResponder();
        // FALSE lets the entry handle the press too, so it still places the cursor.
        return FALSE;
    }
    // On the field's own container, after its background colour and before its children.
    static gboolean drawBackground(GtkWidget*, cairo_t* cr, gpointer data)
    {
        const TextField* field = static_cast<TextField*>(data);
        if (field->m_background)
            paintStretched(cr, *field->m_background, field->frame().width(), field->frame().height());
        return FALSE;
    }
};

std::shared_ptr<TextField> TextField::create(const Rect& frame)
{
    return std::shared_ptr<TextField>(new TextField(frame));
}

TextField::TextField(const Rect& frame) : View(frame)
{
    // A null widget means no active host: the field then keeps its state in members and m_entry
    // stays null.
    if (!widget())
        return;
    // Our own reference: the window's widgets may be destroyed before this field.
    m_entry = gtk_entry_new();
    g_object_ref_sink(m_entry);
    gtk_entry_set_has_frame(GTK_ENTRY(m_entry), FALSE);
    // Each handler receives this field, and the destructor disconnects them all by that pointer.
    g_signal_connect(m_entry, "insert-text", G_CALLBACK(TextFieldSignals::insertText), this);
    g_signal_connect(m_entry, "delete-text", G_CALLBACK(TextFieldSignals::deleteText), this);
    g_signal_connect(m_entry, "changed", G_CALLBACK(TextFieldSignals::changed), this);
    g_signal_connect(m_entry, "activate", G_CALLBACK(TextFieldSignals::activate), this);
    g_signal_connect(m_entry, "icon-press", G_CALLBACK(TextFieldSignals::iconPress), this);
    g_signal_connect(m_entry, "button-press-event", G_CALLBACK(TextFieldSignals::pressed), this);
    g_signal_connect(widget(), "draw", G_CALLBACK(TextFieldSignals::drawBackground), this);
    GtkCssProvider* css = gtk_css_provider_new();
    m_css = css;
    // One step above application priority, so these rules win over application-wide styles.
    gtk_style_context_add_provider(gtk_widget_get_style_context(m_entry), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    setContentWidget(m_entry);
    // Loads the first stylesheet, now that m_css exists.
    setFontSize(m_fontSize);
}

TextField::~TextField()
{
    // A destroyed field must not stay the focused one, and the keyboard goes with it.
    if (s_firstResponder == this) {
        s_firstResponder = nullptr;
        Keyboard::hide();
    }
    if (widget())
        g_signal_handlers_disconnect_by_data(widget(), this);
    if (m_entry) {
        // Disconnected first, so a late signal cannot reach a freed field.
        g_signal_handlers_disconnect_by_data(m_entry, this);
        g_object_unref(m_entry);
    }
    if (m_css)
        g_object_unref(m_css);
}

void TextField::setText(const std::string& text)
{
    const std::string valid = repairUtf8(text);
    if (m_entry) {
        // The flag brackets the set, so the insert, delete and change handlers it triggers skip
        // the delegate; callers that must report send didChange themselves.
        m_programmatic = true;
        gtk_entry_set_text(GTK_ENTRY(m_entry), valid.c_str());
        m_programmatic = false;
    } else {
        m_text = valid;
    }
    updateClearButton();
}

std::string TextField::text() const
{
    return m_entry ? std::string(gtk_entry_get_text(GTK_ENTRY(m_entry))) : m_text;
}

void TextField::setPlaceholder(const std::string& placeholder)
{
    m_placeholder = repairUtf8(placeholder);
    if (m_entry)
        gtk_entry_set_placeholder_text(GTK_ENTRY(m_entry), m_placeholder.c_str());
}

void TextField::setSecureTextEntry(bool secure)
{
    m_secure = secure;
    if (m_entry)
        gtk_entry_set_visibility(GTK_ENTRY(m_entry), !secure);
}

void TextField::setFontSize(float points)
{
    // A size of zero or less keeps the current one, but the stylesheet is reloaded either way.
    if (points > 0)
        m_fontSize = points;
    setTextColor(m_textColor);
}

void TextField::setTextColor(const Color& color)
{
    m_textColor = color;
    if (!m_css)
        return;
    char css[256];
    // The whole rule set is rebuilt from the current size and colour and replaces the provider's
    // contents, so setFontSize and setTextColor each keep the other's value.
    std::snprintf(css, sizeof(css),
                  "entry { font-family: \"WenQuanYi Micro Hei\"; font-size: %.1fpx; color: %s; background: none; "
                  "border: none; box-shadow: none; min-height: 0; padding: 0 2px; }",
                  static_cast<double>(m_fontSize), color.css().c_str());
    gtk_css_provider_load_from_data(GTK_CSS_PROVIDER(m_css), css, -1, nullptr);
}

void TextField::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_entry)
        gtk_widget_set_sensitive(m_entry, enabled);
    // A disabled field cannot stay focused.
    if (!enabled && isFirstResponder())
        resignFirstResponder();
}

void TextField::setClearButtonWhileEditing(bool on)
{
    m_clearWhileEditing = on;
    updateClearButton();
}

bool TextField::showsClearButton() const
{
    // Shown only while the option is on, this field is focused and there is text.
    return m_clearWhileEditing && isFirstResponder() && !text().empty();
}

void TextField::updateClearButton()
{
    if (m_entry)
        gtk_entry_set_icon_from_icon_name(GTK_ENTRY(m_entry), GTK_ENTRY_ICON_SECONDARY,
                                          showsClearButton() ? "edit-clear-symbolic" : nullptr);
}

void TextField::setLeftView(ViewPtr view)
{
    // The old view leaves the field before the new one is added.
    if (m_left)
        m_left->removeFromSuperview();
    m_left = std::move(view);
    if (m_left)
        addSubview(m_left);
    layoutContent();
}

void TextField::setRightView(ViewPtr view)
{
    if (m_right)
        m_right->removeFromSuperview();
    m_right = std::move(view);
    if (m_right)
        addSubview(m_right);
    layoutContent();
}

void TextField::setBackground(ImagePtr image)
{
    m_background = std::move(image);
    setNeedsDisplay();
}

void TextField::layoutContent()
{
    // Example: bounds of 200 by 30, a left view 20 wide and a right view 30 wide put the entry at
    // x 20 with width 150; the side views are centred vertically.
    const Rect b = bounds();
    const float left = m_left ? m_left->frame().width() : 0;
    const float right = m_right ? m_right->frame().width() : 0;
    if (m_left)
        m_left->setFrame({0, (b.height() - m_left->frame().height()) / 2, left, m_left->frame().height()});
    if (m_right)
        m_right->setFrame({b.width() - right, (b.height() - m_right->frame().height()) / 2, right,
                           m_right->frame().height()});
    if (m_entry) {
        // The parent is the view's fixed container from setContentWidget; before that the entry is
        // not moved.
        if (GtkWidget* parent = gtk_widget_get_parent(m_entry))
            gtk_fixed_move(GTK_FIXED(parent), m_entry, static_cast<int>(std::lround(left)), 0);
        // Never below one pixel, even when the side views fill the width.
        gtk_widget_set_size_request(m_entry, std::max(1, static_cast<int>(std::lround(b.width() - left - right))),
                                    std::max(1, static_cast<int>(std::lround(b.height()))));
    }
}

TextField* TextField::firstResponder()
{
    return s_firstResponder;
}

bool TextField::isFirstResponder() const
{
    return s_firstResponder == this;
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    // A disabled field, or a refusal from the delegate, leaves the focus where it is.
    if (!m_enabled || (delegate.shouldBeginEditing && !delegate.shouldBeginEditing(*this)))
        return false;
    // Held while the previous field resigns, since that field's delegate may drop this one.
    std::shared_ptr<View> keep = self();
    // If the current field will not let go, this one does not take the focus.
    if (s_firstResponder && !s_firstResponder->resignFirstResponder())
        return false;
    // Set before the clear button update, which checks it.
    s_firstResponder = this;
    if (m_entry)
        gtk_widget_grab_focus(m_entry);
    updateClearButton();
    Keyboard::show();
    if (delegate.didBeginEditing)
        delegate.didBeginEditing(*this);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    std::shared_ptr<View> keep = self();
    // Cleared before updateClearButton so that the button hides; the entry's toolkit focus is left
    // as it is.
    s_firstResponder = nullptr;
    updateClearButton();
    Keyboard::hide();
    if (delegate.didEndEditing)
        delegate.didEndEditing(*this);
    return true;
}

bool TextField::applyChange(size_t location, size_t length, const std::string& replacement)
{
    std::string current = text();
    // The byte range is checked without adding location and length, so large values cannot
    // overflow. For "abc", location 2 with length 2 fails because 2 exceeds 1.
    if (location > current.size() || length > current.size() - location)
        return false;
    if (delegate.shouldChangeCharacters && !delegate.shouldChangeCharacters(*this, location, length, replacement))
        return false;
    current.replace(location, length, replacement);
    // setText runs as programmatic, so the delegate is not asked again and didChange is sent here
    // instead.
    setText(current);
    if (delegate.didChange)
        delegate.didChange(*this);
    return true;
}

void TextField::typeText(const std::string& typed)
{
    // Typing focuses the field first; if it cannot take the focus, all the text is dropped.
    if (!m_enabled || !becomeFirstResponder())
        return;
    // One character at a time, as keys arrive.
    const std::string valid = repairUtf8(typed);
    // Each character is appended at the end and offered to the delegate on its own, so a refused
    // one is skipped and the rest still go in.
    for (const std::string& character : utf8Characters(valid))
        applyChange(text().size(), 0, character);
}

void TextField::deleteBackward()
{
    const std::string current = text();
    if (current.empty())
        return;
    size_t start = current.size() - 1;
    // Steps back over UTF-8 continuation bytes to the first byte of the last character. "aé" is 61
    // C3 A9, so start goes from 2 to 1 and both bytes of é are deleted.
    while (start > 0 && (static_cast<unsigned char>(current[start]) & 0xC0) == 0x80)
        --start;
    applyChange(start, current.size() - start, "");
}

void TextField::pressReturn()
{
    // Kept alive because the delegate may drop the field's other holders; the answer of
    // shouldReturn is not used.
    std::shared_ptr<View> keep = self();
    if (delegate.shouldReturn)
        delegate.shouldReturn(*this);
}

void TextField::pressClear()
{
    // The delegate may veto the clear; setText does not report, so didChange is sent here.
    if (delegate.shouldClear && !delegate.shouldClear(*this))
        return;
    setText("");
    if (delegate.didChange)
        delegate.didChange(*this);
}

}  // namespace ovui

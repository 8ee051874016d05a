#pragma once

class QLabel;
class QString;

// Rich text from content shown in a plain label: links open only through the program's
// link policy (never the label's own opening of external links), and images or
// backgrounds load only from the program's resources and inline data.
void setSafeLabelText(QLabel *label, const QString &html);
// Routes the label's links through the link policy; called once per label.
void routeLabelLinks(QLabel *label);

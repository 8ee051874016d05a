#pragma once

class TLabelWidget;

// Shows the professor picture of the course dialogs in the given label.
void showProfessorPicture(TLabelWidget *label);

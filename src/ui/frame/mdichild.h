// MdiChild is what every document window of the frame (text, results, notes
// and library windows) does for the enabling contract: the frame calls
// FormDeactivate on the child that loses the activation and then
// FormActivate on the one that gains it. A child enables the frame items and
// toolbar buttons it supports in FormActivate, mirroring its check states,
// and in FormDeactivate disables them and ends with the frame's
// DisableContextButtons().
#pragma once

namespace vbl::ui {

class MdiChild {
 public:
  virtual ~MdiChild() = default;

  virtual void FormActivate() = 0;
  virtual void FormDeactivate() = 0;
  // Takes the active language's texts (captions, status texts) and redraws
  // what shows book names. Called by the frame's ApplyLanguage.
  virtual void ApplyLanguage() {}
};

}  // namespace vbl::ui

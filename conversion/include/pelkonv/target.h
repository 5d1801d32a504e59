#ifndef PELKONV_TARGET_H_
#define PELKONV_TARGET_H_

namespace pelkonv {

// The kind of output a conversion writes.
enum TTarget {
  tgDX4WIN,  // the ADIF file tuned for DX4WIN's import and the QSL-manager
             // list; the default, and what the windows write
  tgADIF,    // standard ADIF 3: an ASCII .adi file, a UTF-8 .adx file beside
             // it, and the QSL-manager list
};

}  // namespace pelkonv

#endif  // PELKONV_TARGET_H_

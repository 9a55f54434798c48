<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>EchoEffectDialog</name>
    <message>
        <source>效果比例</source>
        <translation>Effectiveness Ratio</translation>
    </message>
    <message>
        <source>回升次数</source>
        <translation>Rise Num</translation>
    </message>
    <message>
        <source>回声中置音量</source>
        <translation>Center of the echo volume</translation>
    </message>
    <message>
        <source>回声湿声音量</source>
        <translation>Wet sound of the echo volume</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>回声效果参数调节</source>
        <translation>ECHO effect parameter adjustment</translation>
    </message>
    <message>
        <source>效果比例</source>
        <translation>ECHO/REV</translation>
    </message>
    <message>
        <source>回声延迟</source>
        <translation>ECHO Delay</translation>
    </message>
    <message>
        <source>回声次数</source>
        <translation>ECHO Repeat</translation>
    </message>
    <message>
        <source>回声左延迟</source>
        <translation>echo Delay L</translation>
    </message>
    <message>
        <source>回声右延迟</source>
        <translation>ECHO Delay R</translation>
    </message>
    <message>
        <source>回声中置延迟</source>
        <translation>ECHO Delay L</translation>
    </message>
    <message>
        <source>回声中置音量</source>
        <translation>ECHO Vol CEN</translation>
    </message>
    <message>
        <source>回声干声延迟</source>
        <translation>ECHO Vol Dry</translation>
    </message>
    <message>
        <source>回声湿声音量</source>
        <translation>ECHO Vol Wet</translation>
    </message>
    <message>
        <source>混响效果参数调节</source>
        <translation>REV effect parameter adjustment</translation>
    </message>
    <message>
        <source>混响延迟</source>
        <translation>Rev Delay</translation>
    </message>
    <message>
        <source>混响时间</source>
        <translation>REV Time</translation>
    </message>
    <message>
        <source>混响噪声门</source>
        <translation>REV CompPreVol</translation>
    </message>
    <message>
        <source>混响回声延迟</source>
        <translation>REV Echo Delay</translation>
    </message>
    <message>
        <source>混响回声增益</source>
        <translation>REV Echo Gain</translation>
    </message>
    <message>
        <source>混响回声速度</source>
        <translation>REV Echo Rat</translation>
    </message>
    <message>
        <source>混响干声音量</source>
        <translation>Rev Vol Dry</translation>
    </message>
    <message>
        <source>混响湿声音量</source>
        <translation>REV Vol Wet</translation>
    </message>
    <message>
        <source>预混响音量</source>
        <translation>REV Pre Vol</translation>
    </message>
    <message>
        <source>后混响音量</source>
        <translation>REV Late Vol</translation>
    </message>
    <message>
        <source>混响高频衰减</source>
        <translation>REV High Damp</translation>
    </message>
    <message>
        <source>混响密度</source>
        <translation>REV Densitty</translation>
    </message>
    <message>
        <source>混响材质类型</source>
        <translation>REV Mat Type</translation>
    </message>
</context>
<context>
    <name>ReverbEffectDialog</name>
    <message>
        <source>效果比例</source>
        <translation>Effectiveness Ratio</translation>
    </message>
    <message>
        <source>混响时间</source>
        <translation>Rev-Time</translation>
    </message>
    <message>
        <source>混响噪声门</source>
        <translation>Rev-Gate</translation>
    </message>
    <message>
        <source>混响回声增益</source>
        <translation>Rev-Echo-Gain</translation>
    </message>
    <message>
        <source>混响回声速度</source>
        <translation>Rev-Echo-Speed</translation>
    </message>
    <message>
        <source>混响干声音量</source>
        <translation>Rev-Capella-Vol</translation>
    </message>
    <message>
        <source>混响湿声音量</source>
        <translation>Rev-Wet-Vol</translation>
    </message>
    <message>
        <source>预混响音量</source>
        <translation>Pre-Rev-Vol</translation>
    </message>
    <message>
        <source>后混响音量</source>
        <translation>After the reverberation Vol</translation>
    </message>
    <message>
        <source>混响高频衰减</source>
        <translation>Rev-HF-Damp</translation>
    </message>
    <message>
        <source>混响密度</source>
        <translation>Rev-Density</translation>
    </message>
    <message>
        <source>混响低切</source>
        <translation>REV-HP</translation>
    </message>
    <message>
        <source>混响高切</source>
        <translation>REV-LP</translation>
    </message>
    <message>
        <source>混响材质类型</source>
        <translation>Rev-Type</translation>
    </message>
</context>
</TS>
